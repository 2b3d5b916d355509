/*
 * The window procedure for the STATIC class. On WM_CREATE it makes a plain-text QLabel and adopts
 * it as the control's widget. After creation and after each WM_SETTEXT, the label is refreshed
 * from the record's text, which under SS_BITMAP names a bitmap resource instead.
 */
#include "platform/qt/static_control.h"

#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/resources.h"
#include "platform/qt/windows_1252.h"

namespace {

// The low five style bits hold the static type, so other style flags do not change whether
// SS_BITMAP is chosen.
constexpr DWORD kStaticTypeMask = 0x1F;

// Shows the record's text as the label's text or, with SS_BITMAP, the bitmap resource it
// names at its own size (nothing for a name that is not there).
void show_static_text(QLabel& label, const HWND__& window) {
    if ((window.style & kStaticTypeMask) != SS_BITMAP) {
        label.setText(from_windows_1252(window.text));
        return;
    }
    QPixmap picture = load_bitmap_resource(window.text.c_str());
    label.setPixmap(picture);
    if (!picture.isNull()) {
        label.resize(picture.size());
    }
}

void create_static(HWND window, const CREATESTRUCTA& creation) {
    window->kind = ControlKind::label;
    auto* label = new QLabel(parent_client(*window));
    // Plain text, so text that looks like markup is shown as written and never parsed as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    adopt_control_widget(window, label, creation);
    show_static_text(*label, *window);
}

}  // namespace

LRESULT CALLBACK static_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            create_static(window, *reinterpret_cast<const CREATESTRUCTA*>(lparam));
            return 0;
        case WM_SETTEXT: {
            // Runs first because show_static_text reads the record's text, so the label shows the
            // new value.
            const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
            if (auto* label = control_widget<QLabel>(window)) {
                show_static_text(*label, *window);
            }
            return result;
        }
        default:
            return DefWindowProcA(window, message, wparam, lparam);
    }
}
