// The floor vistaro-cli is measured against: the least a program must do per file.
// cli_floor show FILE...: open, pread the five fields, close.
// cli_floor set FILE...: open, pread the sun position, fstat and stat for the identity, pwrite
// it, fdatasync, close.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

struct Field {
    off_t offset;
    size_t length;
};
const Field kFields[] = {{950, 4}, {954, 4}, {359, 255}, {830, 4}, {842, 4}};

bool show(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) {
        return false;
    }
    unsigned char bytes[255];
    bool ok = true;
    for (const Field& field : kFields) {
        ok = ok &&
             pread(fd, bytes, field.length, field.offset) == static_cast<ssize_t>(field.length);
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
