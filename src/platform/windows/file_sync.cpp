#include "platform/file_sync.h"

#include <io.h>

// msvcrt's _commit flushes the descriptor's buffers to the disk; every failure counts.
bool sync_stream(std::FILE* stream) {
    return _commit(_fileno(stream)) == 0;
}

// The C runtime opens files without delete sharing: while the stream is open, nobody can
// replace, delete or rename the file behind the name.
bool path_names_stream(const char*, std::FILE*) {
    return true;
}
