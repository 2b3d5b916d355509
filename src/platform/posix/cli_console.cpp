// vistaro-cli's output on POSIX systems: bytes as they are, through the C library's streams.
#include <cstdio>

#include "platform/cli_process.h"

namespace {

void write_to(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

void write_standard_output(const std::string& text) {
    write_to(stdout, text);
}

void write_standard_error(const std::string& text) {
    std::fflush(stdout);  // keeps the two in order on a shared terminal
    write_to(stderr, text);
}

bool flush_console_output() {
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}
