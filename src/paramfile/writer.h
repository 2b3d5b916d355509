#pragma once

#include "platform/win32.h"

// "Write to file": without an open file says so; otherwise validates the edit fields and,
// when all are accepted, overwrites the five fields of the open file in place and reports
// "Data is written" only once the bytes are in the file and synced to the disk. Writes nothing,
// and reports a write error, when the dropped path no longer names the open file. The file
// stays open, also when writing or syncing fails.
void write_to_file(HWND window);
