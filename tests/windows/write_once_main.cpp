// vistaro_write_once <path of vistaro.exe> <Windows path of a new .wlp>: makes the file, drops
// it on the real tool, presses "Write to file" and prints the box that answers as
// "caption: text". Exits 0 when that is "Ok: Data is written". Run under a relay trace, it
// shows which calls the tool makes between the write and the box.
#include <windows.h>

#include <cstdio>

#include "support/wlp_bytes.h"
#include "tool_process.h"

namespace {

constexpr int kWriteId = 0;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <path of vistaro.exe> <path of a new .wlp>\n", argv[0]);
        return 2;
    }
    if (!write_file(argv[2], make_wlp({1.0f, 0.5f, "S1.bmp", 90.25f, 1.5f}, 2048))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 2;
    }
    ToolProcess tool;
    if (!tool.start(argv[1]) || !tool.drop_file(argv[2])) {
        std::fprintf(stderr, "cannot start the tool or drop the file on it\n");
        return 2;
    }
    tool.press(kWriteId);
    MessageBoxSeen box;
    if (!tool.wait_for_box(&box)) {
        std::fprintf(stderr, "no message box after the write\n");
        return 1;
    }
    std::printf("%s: %s\n", box.caption.c_str(), box.text.c_str());
    std::fflush(stdout);
    tool.close_box(box.window);
    DWORD exit_code = 0;
    tool.close(&exit_code);
    return box.caption == "Ok" && box.text == "Data is written" ? 0 : 1;
}
