// The floor vistaro-cli is measured against: the least a program must do per file.
// cli_floor show FILE...: open, fstat (a FIFO or device must not be read), one pread of the
// span that holds the five fields, a line of the five values printed, close.
// cli_floor set FILE...: open, pread the sun position, fstat and stat for the identity, pwrite
// it, fdatasync, close.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr off_t kSpanStart = 359;  // the name field
constexpr size_t kSpanLength = 599;  // to the end of the sun elevation

float single_at(const unsigned char* span, off_t offset) {
    float value;
    std::memcpy(&value, span + (offset - kSpanStart), sizeof value);  // little-endian, as here
    return value;
}

bool show(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status;
    unsigned char span[kSpanLength + 1];
    const bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                    pread(fd, span, kSpanLength, kSpanStart) == kSpanLength;
    if (ok) {
        span[255] = '\0';  // the name, cut at 255 bytes
        const double to_degrees = 180.0 / 3.141592653589793;
        std::printf("%s\t%d\t%d\t%s\t%.3f\t%.3f\n", path,
                    static_cast<int>(single_at(span, 950) * to_degrees),
                    static_cast<int>(single_at(span, 954) * to_degrees),
                    reinterpret_cast<const char*>(span), single_at(span, 830),
                    single_at(span, 842));
    }
    return close(fd) == 0 && ok;
}

bool set(const char* path) {
    const int fd = open(path, O_RDWR);
    if (fd < 0) {
        return false;
    }
    unsigned char old_bytes[4];
    const unsigned char new_bytes[4] = {0xDB, 0x0F, 0x49, 0x3F};  // 45 degrees
    struct stat open_file;
    struct stat named_file;
    const bool ok = pread(fd, old_bytes, 4, 950) == 4 && fstat(fd, &open_file) == 0 &&
                    stat(path, &named_file) == 0 && open_file.st_ino == named_file.st_ino &&
                    pwrite(fd, new_bytes, 4, 950) == 4 && fdatasync(fd) == 0;
    return close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "show") != 0 && std::strcmp(argv[1], "set") != 0)) {
        std::fputs("usage: cli_floor show|set FILE...\n", stderr);
        return 2;
    }
    const bool setting = std::strcmp(argv[1], "set") == 0;
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        failed += (setting ? set(argv[i]) : show(argv[i])) ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
