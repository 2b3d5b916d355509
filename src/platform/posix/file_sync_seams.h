// Hooks into the file sync, for tests only.
#pragma once

#include <cstdio>
#include <functional>

namespace win32_test {

// While set, sync_stream calls this instead of fdatasync on the stream's descriptor: 0 for
// success, or -1 with errno set. An empty function restores fdatasync.
using DataSync = std::function<int(std::FILE*)>;
void set_data_sync(DataSync sync);

// While set, path_names_stream calls this instead of comparing the path's file with the
// stream's. An empty function restores the comparison.
using FileIdentityCheck = std::function<bool(const char* path, std::FILE* stream)>;
void set_file_identity_check(FileIdentityCheck check);

}  // namespace win32_test
