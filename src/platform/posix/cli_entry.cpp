// The process entry of vistaro-cli on POSIX systems.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "platform/numeric_locale.h"

namespace {

void write_to(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int main(int argc, char** argv) {
    // Names are read and shown in the user's character set; numbers are the file's own.
    std::setlocale(LC_CTYPE, "");
    pin_numeric_locale();

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Console console = {
        [](const std::string& text) { write_to(stdout, text); },
        [](const std::string& text) {
            std::fflush(stdout);  // keeps the two in order on a shared terminal
            write_to(stderr, text);
        },
    };
    int status = run_cli(arguments, console);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("vistaro-cli: cannot write the output\n", stderr);
        if (status == kExitSuccess) {
            status = kExitFileFailed;
        }
    }
    return status;
}
