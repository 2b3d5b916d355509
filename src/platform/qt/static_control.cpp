#include "platform/qt/static_control.h"

#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/resources.h"
#include "platform/qt/windows_1252.h"

namespace {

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

bool create_static(HWND window, const CREATESTRUCTA& creation) {
    QWidget* client = parent_client(window);
    if (client == nullptr) {
        return false;
    }
    auto* label = new QLabel(client);
    label->setTextFormat(Qt::PlainText);
    adopt_control_widget(window, label, creation);
    show_static_text(*label, *window);
    return true;
}

}  // namespace

LRESULT CALLBACK static_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            return create_static(window, *reinterpret_cast<const CREATESTRUCTA*>(lparam)) ? 0 : -1;
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
            HWND__* record = live_window(window);
            auto* label =
                record != nullptr ? qobject_cast<QLabel*>(record->widget.data()) : nullptr;
            if (label != nullptr) {
                show_static_text(*label, *record);
            }
            return result;
        }
        default:
            return DefWindowProcA(window, message, wparam, lparam);
    }
}
