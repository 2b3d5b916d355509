// Making what was written to a file durable, by the system's own call for it.
#pragma once

#include <cstdio>

// Asks the system to put the bytes already flushed from `stream` on the disk, and waits until
// it has. Returns false when the sync fails. A file that cannot be synced at all (a pipe or a
// device, where the system says so) counts as synced on systems that tell that case apart.
bool sync_stream(std::FILE* stream);
