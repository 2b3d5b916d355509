// Hooks into the file calls, for tests only. An empty function restores the system's call.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace win32_test {

// Called instead of pread by read_at, with pread's arguments and result.
using PositionalRead =
    std::function<ssize_t(int descriptor, void* bytes, std::size_t length, off_t offset)>;
void set_positional_read(PositionalRead read);

// Called instead of pwrite by write_at, with pwrite's arguments and result (-1 with errno set
// for a failure).
using PositionalWrite =
    std::function<ssize_t(int descriptor, const void* bytes, std::size_t length, off_t offset)>;
void set_positional_write(PositionalWrite write);

// Called instead of fdatasync by sync_file: 0 for success, or -1 with errno set.
using DataSync = std::function<int(int descriptor)>;
void set_data_sync(DataSync sync);

// Called instead of comparing the path's file with the descriptor's by path_names_file: true
// for the same file.
using FileIdentityCheck = std::function<bool(const char* path, int descriptor)>;
void set_file_identity_check(FileIdentityCheck check);

// Called instead of fstat (path null) and stat by path_names_file: 0, or -1 with errno set.
using FileStatus = std::function<int(const char* path, int descriptor, struct stat* status)>;
void set_file_status(FileStatus status);

}  // namespace win32_test
