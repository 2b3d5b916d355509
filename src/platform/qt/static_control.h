// The "STATIC" class: a label of text, or with SS_BITMAP a picture.
#pragma once

#include "platform/win32.h"

// The class's window procedure: makes the label on WM_CREATE, shows a new text or picture on
// WM_SETTEXT, and leaves the rest to DefWindowProcA.
LRESULT CALLBACK static_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
