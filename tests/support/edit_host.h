// A bare window with the seven edit fields the loader and the writer use, standing in for the
// main window where only the fields matter.
#pragma once

#include "platform/win32.h"

// Makes the host and its edits into g_edit_fields. Returns the host, or null when a window
// could not be made; DestroyWindow on the host destroys the edits too.
HWND make_edit_host();
