// Making what was written to a file durable, by the system's own call for it, and making sure
// it went into the file the user named.
#pragma once

#include <cstdio>

// Asks the system to put the bytes already flushed from `stream` on the disk, and waits until
// it has. Returns false when the sync fails. A file that cannot be synced at all (a pipe or a
// device, where the system says so) counts as synced on systems that tell that case apart.
bool sync_stream(std::FILE* stream);

// True while `path` still names the file open in `stream`: the same file, still linked. Where
// another program can replace, remove or rename a file that is open, they can part, and the
// bytes would go where no name reaches. Where the system forbids that for an open file, true.
bool path_names_stream(const char* path, std::FILE* stream);
