// vistaro-cli's output on Windows: UTF-16 to a console, the UTF-8 bytes when redirected.
#include <windows.h>

#include "platform/cli_process.h"
#include "platform/windows/wide_text.h"

namespace {

bool g_output_failed = false;

void write_to(DWORD which, const std::string& text) {
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = wide_of(CP_UTF8, text);
        if (!WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                           nullptr)) {
            g_output_failed = true;
        }
    } else if (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written,
                          nullptr) ||
               written != text.size()) {
        g_output_failed = true;
    }
}

}  // namespace

void write_standard_output(const std::string& text) {
    write_to(STD_OUTPUT_HANDLE, text);
}

void write_standard_error(const std::string& text) {
    write_to(STD_ERROR_HANDLE, text);
}

// Nothing is buffered: each write reached its handle, or failed, at once.
bool flush_console_output() {
    return !g_output_failed;
}
