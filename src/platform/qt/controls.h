// What the built-in controls do alike when they are made and when they tell their parent of
// a change. Each control's own behaviour is in its class's file.
#pragma once

#include <QWidget>

#include "platform/qt/window_records.h"

// Makes `widget` the control's own, in the classic look, at the rectangle CreateWindowExA was
// given, enabled and shown as its styles say.
void adopt_control_widget(HWND control, QWidget* widget, const CREATESTRUCTA& creation);

// The control's widget, as the type its class made; null once the window or its widget is gone.
template <class Widget>
Widget* control_widget(HWND control) {
    HWND__* record = live_window(control);
    return record != nullptr ? dynamic_cast<Widget*>(record->widget.data()) : nullptr;
}

// The parent to tell of a change in the control; null once either is going away, as a
// control being destroyed notifies nobody.
HWND parent_to_notify(HWND control);
