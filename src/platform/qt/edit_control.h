// The "edit" class: one line of text with the Win32 edit rules.
#pragma once

#include "platform/qt/window_records.h"

// The class's window procedure: makes the edit on WM_CREATE, keeps its text in the line edit
// for WM_SETTEXT and WM_GETTEXT, and leaves the rest to DefWindowProcA. The edit is shaped by
// its styles: border, alignment, ES_NUMBER (typed characters other than digits refused,
// pasted text taken) and, without ES_AUTOHSCROLL, nothing typed or pasted past the visible
// width. Every change of its text is sent to the parent as EN_CHANGE.
LRESULT CALLBACK edit_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
