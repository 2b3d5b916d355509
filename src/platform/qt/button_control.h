// The "button" class: push buttons, and group boxes (BS_GROUPBOX).
#pragma once

#include "platform/qt/window_records.h"

// The class's window procedure: makes the button or group box on WM_CREATE, shows a new
// caption on WM_SETTEXT, and leaves the rest to DefWindowProcA.
LRESULT CALLBACK button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
