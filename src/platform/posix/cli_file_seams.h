// A hook into the command-line tool's writes, for tests only.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace win32_test {

// While set, write_file_bytes calls this instead of pwrite, with pwrite's arguments and result
// (-1 with errno set for a failure). An empty function restores pwrite.
using FieldWrite = std::function<ssize_t(int fd, const void* bytes, std::size_t length, off_t at)>;
void set_field_write(FieldWrite write);

}  // namespace win32_test
