// The process entry of vistaro-cli on POSIX systems.
#include <clocale>
#include <string>
#include <vector>

#include "platform/cli_process.h"
#include "platform/numeric_locale.h"

int main(int argc, char** argv) {
    // Names are read and shown in the user's character set; numbers are the file's own.
    std::setlocale(LC_CTYPE, "");
    pin_numeric_locale();
    return vistaro_cli_main(std::vector<std::string>(argv + 1, argv + argc));
}
