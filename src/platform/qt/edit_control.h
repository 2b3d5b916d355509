// The "edit" control class: one line of text with the Win32 edit rules.
#pragma once

#include <QLineEdit>
#include <string>

#include "platform/win32.h"

// A single-line edit in `parent`, owned by it, shaped by the edit styles: border, alignment,
// ES_NUMBER (typed characters other than digits refused, pasted text taken) and, without
// ES_AUTOHSCROLL, nothing typed or pasted past the visible width.
QLineEdit* make_edit_control(DWORD style, QWidget* parent);

// The edit's text as Windows-1252 bytes.
std::string edit_text(const QLineEdit& edit);
// Replaces the edit's text with the bytes, any length, and shows its start.
void show_edit_text(QLineEdit& edit, const std::string& text);
