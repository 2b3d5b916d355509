// The "STATIC" control class: a label of text, or with SS_BITMAP a picture.
#pragma once

#include <QLabel>
#include <string>

#include "platform/win32.h"

// A static control in `parent`, owned by it, showing its text as plain text.
QLabel* make_static_control(QWidget* parent);

// Shows the bytes as the label's text or, with SS_BITMAP among the styles, the bitmap
// resource they name at its own size (nothing for a name that is not there).
void show_static_text(QLabel& label, DWORD style, const std::string& text);
