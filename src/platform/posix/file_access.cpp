#include "platform/file_access.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/posix/file_access_seams.h"

namespace {

win32_test::PositionalWrite positional_write;
win32_test::DataSync data_sync;
win32_test::FileIdentityCheck file_identity_check;

}  // namespace

void win32_test::set_positional_write(PositionalWrite write) {
    positional_write = std::move(write);
}

void win32_test::set_data_sync(DataSync sync) {
    data_sync = std::move(sync);
}

void win32_test::set_file_identity_check(FileIdentityCheck check) {
    file_identity_check = std::move(check);
}

int stream_descriptor(std::FILE* stream) {
    return fileno(stream);
}

long read_at(int descriptor, long offset, void* bytes, std::size_t length) {
    ssize_t got;
    do {
        got = pread(descriptor, bytes, length, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    return static_cast<long>(got);
}

long write_at(int descriptor, long offset, const void* bytes, std::size_t length) {
    ssize_t written;
    do {
        written = positional_write ? positional_write(descriptor, bytes, length, offset)
                                   : pwrite(descriptor, bytes, length, static_cast<off_t>(offset));
    } while (written < 0 && errno == EINTR);
    return static_cast<long>(written);
}

bool sync_file(int descriptor) {
    int result;
    do {
        result = data_sync ? data_sync(descriptor) : fdatasync(descriptor);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return true;
    }
    // Pipes, character devices and some FUSE file systems cannot be synced at all; their data
    // is as safe as it will ever be.
    return errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS;
}

bool path_names_file(const char* path, int descriptor) {
    if (file_identity_check) {
        return file_identity_check(path, descriptor);
    }
    struct stat open_file;
    struct stat named_file;
    // stat follows a symbolic link as the open did, so a dropped link still names its target.
    return path != nullptr && fstat(descriptor, &open_file) == 0 && open_file.st_nlink > 0 &&
           stat(path, &named_file) == 0 && named_file.st_dev == open_file.st_dev &&
           named_file.st_ino == open_file.st_ino;
}
