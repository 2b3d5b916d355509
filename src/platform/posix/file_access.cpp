#include "platform/file_access.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/posix/file_access_seams.h"

namespace {

win32_test::PositionalRead positional_read;
win32_test::PositionalWrite positional_write;
win32_test::DataSync data_sync;
win32_test::FileIdentityCheck file_identity_check;
win32_test::FileStatus file_status;

// fstat when `path` is null, stat otherwise.
int status_of(const char* path, int descriptor, struct stat* status) {
    if (file_status) {
        return file_status(path, descriptor, status);
    }
    return path == nullptr ? fstat(descriptor, status) : stat(path, status);
}

}  // namespace

void win32_test::set_positional_read(PositionalRead read) {
    positional_read = std::move(read);
}

void win32_test::set_positional_write(PositionalWrite write) {
    positional_write = std::move(write);
}

void win32_test::set_data_sync(DataSync sync) {
    data_sync = std::move(sync);
}

void win32_test::set_file_identity_check(FileIdentityCheck check) {
    file_identity_check = std::move(check);
}

void win32_test::set_file_status(FileStatus status) {
    file_status = std::move(status);
}

int stream_descriptor(std::FILE* stream) {
    return fileno(stream);
}

long read_at(int descriptor, long offset, void* bytes, std::size_t length) {
    ssize_t got;
    do {
        got = positional_read ? positional_read(descriptor, bytes, length, offset)
                              : pread(descriptor, bytes, length, static_cast<off_t>(offset));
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

PathMatch path_names_file(const char* path, int descriptor) {
    if (file_identity_check) {
        return file_identity_check(path, descriptor) ? PathMatch::kSame : PathMatch::kParted;
    }
    if (path == nullptr) {
        return PathMatch::kParted;
    }
    struct stat open_file;
    struct stat named_file;
    // A stat that fails says nothing about where the file went: the caller reports the call.
    if (status_of(nullptr, descriptor, &open_file) != 0) {
        return PathMatch::kUnknown;
    }
    if (open_file.st_nlink == 0) {
        return PathMatch::kParted;
    }
    // stat follows a symbolic link as the open did, so a dropped link still names its target.
    // A name that leads nowhere any more was moved or removed; any other failure is the call's.
    if (status_of(path, descriptor, &named_file) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? PathMatch::kParted : PathMatch::kUnknown;
    }
    return named_file.st_dev == open_file.st_dev && named_file.st_ino == open_file.st_ino
               ? PathMatch::kSame
               : PathMatch::kParted;
}
