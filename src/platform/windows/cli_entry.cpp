// The process entry of vistaro-cli on Windows: arguments read wide and kept as UTF-8.
#include <string>
#include <vector>

#include "platform/cli_process.h"
#include "platform/numeric_locale.h"
#include "platform/windows/wide_text.h"

int wmain(int argc, wchar_t** argv) {
    // The C runtime starts in the "C" locale and nothing here changes it; said for the numbers.
    pin_numeric_locale();

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(utf8_of(argv[i]));
    }
    return vistaro_cli_main(arguments);
}
