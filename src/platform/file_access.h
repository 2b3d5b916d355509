// The file calls the parameter file's fields are read and written through, on an open file's
// descriptor: positional reads and writes that leave no stream position or buffer behind, the
// sync that makes what was written durable, and the check that the file is still the one its
// path names.
#pragma once

#include <cstddef>
#include <cstdio>

// The descriptor under a stream the C library opened.
int stream_descriptor(std::FILE* stream);

// Reads up to `length` bytes at `offset` in one call of the system, tried again when
// interrupted. Returns how many it read (0 at the end of the file), or -1 with errno set.
long read_at(int descriptor, long offset, void* bytes, std::size_t length);

// Writes up to `length` bytes at `offset` in one call of the system, tried again when
// interrupted. Returns how many the system took (possibly fewer), or -1 with errno set.
long write_at(int descriptor, long offset, const void* bytes, std::size_t length);

// Asks the system to put what was written on the disk, and waits until it has. False, with
// errno set, when the sync fails. A file that cannot be synced at all (a pipe or a device, where
// the system says so) counts as synced on systems that tell that case apart.
bool sync_file(int descriptor);

enum class PathMatch {
    kSame,
    kParted,
    kUnknown,  // a call asking about the path or the open file failed; errno says why
};

// Whether `path` still names the open file: the same file, still linked. Where another program
// can replace, remove or rename a file that is open, they can part, and the bytes would go where
// no name reaches. Where the system forbids that for an open file, always kSame.
PathMatch path_names_file(const char* path, int descriptor);
