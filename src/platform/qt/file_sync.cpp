#include "platform/file_sync.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/qt/test_seams.h"

namespace {

win32_test::DataSync g_data_sync;

}  // namespace

void win32_test::set_data_sync(DataSync sync) {
    g_data_sync = std::move(sync);
}

bool sync_stream(std::FILE* stream) {
    int result;
    do {
        result = g_data_sync ? g_data_sync(stream) : fdatasync(fileno(stream));
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return true;
    }
    // Pipes, character devices and some FUSE file systems cannot be synced at all; their data
    // is as safe as it will ever be.
    return errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS;
}
