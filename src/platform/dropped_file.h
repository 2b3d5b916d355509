// Opening the file a user dropped on a window, by the exact name the drop carries.
#pragma once

#include <cstdio>

#include "platform/win32.h"

// Opens the drop's first file for update ("r+b"), by its whole name however long it is. On
// Windows the name is taken in the system's wide form, so that a name the ANSI code page cannot
// spell opens that very file, never a look-alike or none. Returns the stream, or null when the
// file cannot be opened. *path receives the name the identity check asks about (malloc'd, the
// caller frees it), or null with a null stream.
std::FILE* open_dropped_file(HDROP drop, char** path);
