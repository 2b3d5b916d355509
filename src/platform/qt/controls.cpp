#include "platform/qt/controls.h"

#include "platform/qt/ascii_case.h"
#include "platform/qt/button_control.h"
#include "platform/qt/classic_look.h"
#include "platform/qt/edit_control.h"
#include "platform/qt/resource_names.h"
#include "platform/qt/static_control.h"
#include "platform/qt/window_geometry.h"

namespace {

void notify_parent(HWND control, WORD code) {
    HWND__* record = live_window(control);
    if (record == nullptr || record->destroying || live_window(record->parent) == nullptr) {
        return;
    }
    const WPARAM wparam = MAKEWPARAM(record->id, code);
    const LPARAM lparam = reinterpret_cast<LPARAM>(control);
    if (code == BN_CLICKED) {
        PostMessageA(record->parent, WM_COMMAND, wparam, lparam);
    } else {
        SendMessageA(record->parent, WM_COMMAND, wparam, lparam);
    }
}

QWidget* make_widget(HWND window, QWidget* parent) {
    switch (window->kind) {
        case WindowKind::static_control:
            return make_static_control(parent);
        case WindowKind::group_box:
            return make_group_box(window, parent);
        case WindowKind::button: {
            QPushButton* button = make_push_button(parent);
            QObject::connect(button, &QPushButton::clicked,
                             [window] { notify_parent(window, BN_CLICKED); });
            return button;
        }
        case WindowKind::edit:
            return make_edit_control(window->style, parent);
        case WindowKind::registered:
            break;
    }
    return nullptr;
}

}  // namespace

std::optional<WindowKind> control_kind(const char* class_name, DWORD style) {
    if (is_int_resource(class_name)) {
        return std::nullopt;
    }
    if (equals_ignoring_ascii_case(class_name, "STATIC")) {
        return WindowKind::static_control;
    }
    if (equals_ignoring_ascii_case(class_name, "BUTTON")) {
        return is_group_box_style(style) ? WindowKind::group_box : WindowKind::button;
    }
    if (equals_ignoring_ascii_case(class_name, "EDIT")) {
        return WindowKind::edit;
    }
    return std::nullopt;
}

bool build_control(HWND window, int x, int y, int width, int height) {
    HWND__* parent = live_window(window->parent);
    if (parent == nullptr || parent->client == nullptr) {
        return false;
    }
    QWidget* widget = make_widget(window, parent->client);
    apply_classic_style(widget);
    widget->setGeometry(child_rect(x, y, width, height));
    window->widget = widget;
    // Sets the first text before any change notification is connected, as on Windows.
    show_control_text(*window, window->text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QObject::connect(edit, &QLineEdit::textChanged,
                         [window] { notify_parent(window, EN_CHANGE); });
    }
    return true;
}

std::string control_text(const HWND__& control) {
    if (control.kind == WindowKind::edit) {
        auto* edit = qobject_cast<QLineEdit*>(control.widget.data());
        return edit != nullptr ? edit_text(*edit) : std::string();
    }
    return control.text;
}

void show_control_text(HWND__& control, const std::string& text) {
    if (control.kind != WindowKind::edit) {
        control.text = text;
    }
    QWidget* widget = control.widget.data();
    if (widget == nullptr) {
        return;
    }
    switch (control.kind) {
        case WindowKind::static_control:
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                show_static_text(*label, control.style, text);
            }
            break;
        case WindowKind::button:
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                show_button_text(*button, text);
            }
            break;
        case WindowKind::group_box:
            show_group_box_text(*widget);
            break;
        case WindowKind::edit:
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                show_edit_text(*edit, text);
            }
            break;
        case WindowKind::registered:
            break;
    }
}
