// What the edit fields show, read back through the window system as the tool reads them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

// The window's text as GetWindowTextA gives it, up to 1023 bytes.
std::string window_text(HWND window);

// The texts of the five edit fields in g_edit_fields, in field order.
std::vector<std::string> edit_texts();
