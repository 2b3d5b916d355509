#include "platform/file_access.h"

#include <io.h>

#include <cerrno>
#include <cstdio>

namespace {

bool seek_to(int descriptor, long offset) {
    return _lseeki64(descriptor, offset, SEEK_SET) == offset;
}

}  // namespace

int stream_descriptor(std::FILE* stream) {
    return _fileno(stream);
}

// msvcrt has no positional read or write: a seek, then the call. Nothing else moves the
// descriptor's position on this one thread.
long read_at(int descriptor, long offset, void* bytes, std::size_t length) {
    if (!seek_to(descriptor, offset)) {
        return -1;
    }
    return _read(descriptor, bytes, static_cast<unsigned>(length));
}

long write_at(int descriptor, long offset, const void* bytes, std::size_t length) {
    if (!seek_to(descriptor, offset)) {
        return -1;
    }
    return _write(descriptor, bytes, static_cast<unsigned>(length));
}

// msvcrt's _commit flushes the descriptor's buffers to the disk; every failure counts.
bool sync_file(int descriptor) {
    return _commit(descriptor) == 0;
}

// The C runtime opens files without delete sharing: while the file is open, nobody can replace,
// delete or rename it behind the name.
PathMatch path_names_file(const char*, int) {
    return PathMatch::kSame;
}
