// The "button" control class: push buttons, and group boxes (BS_GROUPBOX).
#pragma once

#include <QPushButton>
#include <string>

#include "platform/win32.h"

// The kind of button the style asks for: a group box or a push button.
bool is_group_box_style(DWORD style);

// A push button in `parent`, owned by it: pressed by the mouse only, never a default button.
QPushButton* make_push_button(QWidget* parent);
// Shows the bytes as the button's caption.
void show_button_text(QPushButton& button, const std::string& text);

// A classic group box in `parent`, owned by it, titled with the text of `window`'s record at
// each paint. It takes no mouse input, so controls it surrounds stay clickable even when it
// lies above them.
QWidget* make_group_box(HWND window, QWidget* parent);
// Shows a new title: the box paints it from the record.
void show_group_box_text(QWidget& box);
