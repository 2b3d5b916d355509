// The built-in control classes "STATIC", "button" and "edit": which kind a class name makes,
// building its widget, its text, and what it tells its parent.
#pragma once

#include <optional>
#include <string>

#include "platform/qt/window_records.h"

// The kind of control a built-in class name and style make; none for other names.
std::optional<WindowKind> control_kind(const char* class_name, DWORD style);

// Builds the control's widget in its parent's client area; false if the parent has none.
bool build_control(HWND window, int x, int y, int width, int height);

// The control's text as Windows-1252 bytes: an edit's line, else the text it was given.
std::string control_text(const HWND__& control);
// Shows the bytes in the control: a static's label, or the bitmap resource they name with
// SS_BITMAP; a button's or group box's caption; an edit's line.
void show_control_text(HWND__& control, const std::string& text);
