// The process entry of vistaro-cli on Windows: arguments read wide, output to a console as
// UTF-16, redirected output as UTF-8.
#include <windows.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "platform/numeric_locale.h"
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

int wmain(int argc, wchar_t** argv) {
    // The C runtime starts in the "C" locale and nothing here changes it; said for the numbers.
    pin_numeric_locale();

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(utf8_of(argv[i]));
    }
    const Console console = {
        [](const std::string& text) { write_to(STD_OUTPUT_HANDLE, text); },
        [](const std::string& text) { write_to(STD_ERROR_HANDLE, text); },
    };
    int status = run_cli(arguments, console);
    if (g_output_failed && status == kExitSuccess) {
        status = kExitFileFailed;
    }
    return status;
}
