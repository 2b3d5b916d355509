/*
 * Shared steps for built-in controls: giving a control its widget at its creation rectangle, and
 * finding which parent should hear of a change.
 */
#include "platform/qt/controls.h"

#include "platform/qt/classic_look.h"
#include "platform/qt/window_geometry.h"

void adopt_control_widget(HWND control, QWidget* widget, const CREATESTRUCTA& creation) {
    apply_classic_style(widget);
    widget->setGeometry(child_rect(creation.x, creation.y, creation.cx, creation.cy));
    control->widget = widget;
    // This runs after the widget is stored in the record it is given.
    apply_creation_styles(*control);
}

HWND parent_to_notify(HWND control) {
    HWND__* record = live_window(control);
    if (record == nullptr || record->destroying) {
        return nullptr;
    }
    // This yields null when the parent is already gone, as well as when the control is being
    // destroyed.
    return live_window(record->parent);
}
