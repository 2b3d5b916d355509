// Finding and opening parameter files for the command-line tool through POSIX.
#include "platform/cli_files.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

int open_file(const std::string& path, bool for_update) {
    // O_NONBLOCK changes nothing for a regular file, and nothing else is read.
    return open(path.c_str(), (for_update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
}

bool file_kind(int descriptor, FileKind* kind) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return false;
    }
    *kind = S_ISREG(status.st_mode)   ? FileKind::kRegular
            : S_ISDIR(status.st_mode) ? FileKind::kDirectory
                                      : FileKind::kOther;
    return true;
}

void close_file(int descriptor) {
    close(descriptor);
}

bool names_open_file(const std::string& path, int descriptor) {
    struct stat named {};
    struct stat open_file {};
    return stat(path.c_str(), &named) == 0 && fstat(descriptor, &open_file) == 0 &&
           named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
}

void add_file_argument(const std::string& argument, std::vector<std::string>* files) {
    files->push_back(argument);  // the shell has expanded any wildcards
}

std::string system_reason(int error) {
    // In English whatever LC_MESSAGES says, as the window's text before it is.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return c_locale != nullptr ? strerror_l(error, c_locale) : std::strerror(error);
}
