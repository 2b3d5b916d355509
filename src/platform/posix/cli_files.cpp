// Finding and opening parameter files for the command-line tool through POSIX.
#include "platform/cli_files.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

int open_wlp_file(const std::string& path, bool for_update, std::string* reason) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = open(path.c_str(), (for_update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = system_reason(errno);
        return -1;
    }
    struct stat status {};
    const bool got_status = fstat(fd, &status) == 0;
    if (!got_status || !S_ISREG(status.st_mode)) {
        // Reading a FIFO, terminal or device could wait forever or never end. O_NONBLOCK
        // changes nothing for a regular file.
        *reason = !got_status               ? system_reason(errno)
                  : S_ISDIR(status.st_mode) ? system_reason(EISDIR)
                                            : "Not a regular file";
        close(fd);
        return -1;
    }
    return fd;
}

void close_wlp_file(int descriptor) {
    close(descriptor);
}

void add_file_argument(const std::string& argument, std::vector<std::string>* files) {
    files->push_back(argument);  // the shell has expanded any wildcards
}

std::string system_reason(int error) {
    // In English whatever LC_MESSAGES says, as the window's text before it is.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return c_locale != nullptr ? strerror_l(error, c_locale) : std::strerror(error);
}
