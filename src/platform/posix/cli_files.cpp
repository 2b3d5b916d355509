// Opening parameter files for the command-line tool through POSIX.
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <utility>

#include "platform/cli_files.h"
#include "platform/posix/cli_file_seams.h"

namespace {

win32_test::FieldWrite field_write;

}  // namespace

void win32_test::set_field_write(FieldWrite write) {
    field_write = std::move(write);
}

std::FILE* open_wlp_file(const std::string& path, bool for_update, std::string* reason) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = open(path.c_str(), (for_update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = system_reason(errno);
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        *reason = system_reason(errno);
        close(fd);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        // Reading a FIFO, terminal or device could wait forever or never end.
        *reason = S_ISDIR(status.st_mode) ? system_reason(EISDIR) : "Not a regular file";
        close(fd);
        return nullptr;
    }
    // O_NONBLOCK stays: it changes nothing for a regular file.
    std::FILE* stream = fdopen(fd, for_update ? "r+b" : "rb");
    if (stream == nullptr) {
        *reason = system_reason(errno);
        close(fd);
        return nullptr;
    }
    // Every access is a whole field at a known offset; a buffer would only read around it.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

bool write_file_bytes(std::FILE* stream, long offset, const unsigned char* bytes,
                      std::size_t length, int* error) {
    const int fd = fileno(stream);
    std::size_t done = 0;
    while (done < length) {
        const off_t at = static_cast<off_t>(offset) + static_cast<off_t>(done);
        const ssize_t written = field_write ? field_write(fd, bytes + done, length - done, at)
                                            : pwrite(fd, bytes + done, length - done, at);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            *error = written < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void add_file_argument(const std::string& argument, std::vector<std::string>* files) {
    files->push_back(argument);  // the shell has expanded any wildcards
}

std::string system_reason(int error) {
    // In English whatever LC_MESSAGES says, as the window's text before it is.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return c_locale != nullptr ? strerror_l(error, c_locale) : std::strerror(error);
}
