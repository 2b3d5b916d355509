// What the built-in controls do alike when they are made and when they tell their parent of
// a change. Each control's own behaviour is in its class's file.
#pragma once

#include <QWidget>

#include "platform/qt/window_records.h"

// The client area of the parent a control is being made in; null when it has none.
QWidget* parent_client(HWND control);

// Makes `widget` the control's own, in the classic look, at the rectangle CreateWindowExA was
// given, enabled and shown as its styles say.
void adopt_control_widget(HWND control, QWidget* widget, const CREATESTRUCTA& creation);

// The parent to tell of a change in the control; null once either is going away, as a
// control being destroyed notifies nobody.
HWND parent_to_notify(HWND control);
