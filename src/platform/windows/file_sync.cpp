#include "platform/file_sync.h"

#include <io.h>

// msvcrt's _commit flushes the descriptor's buffers to the disk; every failure counts.
bool sync_stream(std::FILE* stream) {
    return _commit(_fileno(stream)) == 0;
}
