#include "platform/file_sync.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/posix/file_sync_seams.h"

namespace {

win32_test::DataSync data_sync;
win32_test::FileIdentityCheck file_identity_check;

}  // namespace

void win32_test::set_data_sync(DataSync sync) {
    data_sync = std::move(sync);
}

void win32_test::set_file_identity_check(FileIdentityCheck check) {
    file_identity_check = std::move(check);
}

bool sync_stream(std::FILE* stream) {
    int result;
    do {
        result = data_sync ? data_sync(stream) : fdatasync(fileno(stream));
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return true;
    }
    // Pipes, character devices and some FUSE file systems cannot be synced at all; their data
    // is as safe as it will ever be.
    return errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS;
}

bool path_names_stream(const char* path, std::FILE* stream) {
    if (file_identity_check) {
        return file_identity_check(path, stream);
    }
    struct stat open_file;
    struct stat named_file;
    // stat follows a symbolic link as fopen did, so a dropped link still names its target.
    return path != nullptr && fstat(fileno(stream), &open_file) == 0 && open_file.st_nlink > 0 &&
           stat(path, &named_file) == 0 && named_file.st_dev == open_file.st_dev &&
           named_file.st_ino == open_file.st_ino;
}
