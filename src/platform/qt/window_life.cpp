// A window's life: creation, the default handling that closes and renames it, and destruction.
// The control and class files below build the widgets and send messages through windows.cpp;
// nothing below calls back up here, as the built-in controls' procedure is DefWindowProcA
// itself.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/qt/accessibility.h"
#include "platform/qt/class_window_widgets.h"
#include "platform/qt/controls.h"
#include "platform/qt/text_out.h"
#include "platform/qt/window_classes.h"
#include "platform/qt/window_records.h"

namespace {

// Laid out as the system's creation structure, for procedures that read lpCreateParams.
struct CreationParameters {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// Window text as Windows-1252 bytes, whatever the kind of window.
std::string window_text(const HWND__& window) {
    return window.kind == WindowKind::registered ? window.text : control_text(window);
}

// Shows the bytes where the window's kind shows its text.
void show_window_text(HWND__& window, const std::string& text) {
    if (window.kind != WindowKind::registered) {
        show_control_text(window, text);
        return;
    }
    window.text = text;
    if (window.widget != nullptr) {
        show_class_window_text(*window.widget, text);
    }
}

// WM_DESTROY reaches the window before its children, as on Windows.
void send_destroy(HWND window) {
    HWND__* record = live_window(window);
    if (record == nullptr) {
        return;
    }
    record->destroying = true;
    SendMessageA(window, WM_DESTROY, 0, 0);
    if (HWND__* still = live_window(window)) {
        for (HWND child : std::vector<HWND>(still->children)) {
            send_destroy(child);
        }
    }
}

void retire(HWND window) {
    for (HWND child : window->children) {
        retire(child);
    }
    set_window_live(window, false);
}

}  // namespace

// Builds a window of a registered class or a built-in control and sends it WM_CREATE before
// returning. Null without a QApplication, for an unknown class, a dead parent, or when
// WM_CREATE answers -1.
HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    if (QApplication::instance() == nullptr) {
        return nullptr;
    }
    install_accessibility();
    if (parent != nullptr ? live_window(parent) == nullptr : (style & WS_CHILD) != 0) {
        return nullptr;
    }
    const WindowClass* registered = find_window_class(class_name);
    const std::optional<WindowKind> control = control_kind(class_name, style);
    if (registered == nullptr && !control) {
        return nullptr;
    }

    HWND window = new_window_record();
    window->kind = registered != nullptr ? WindowKind::registered : *control;
    window->procedure =
        registered != nullptr ? registered->description.lpfnWndProc : DefWindowProcA;
    window->parent = parent;
    window->id = parent != nullptr ? static_cast<int>(reinterpret_cast<std::intptr_t>(menu)) : 0;
    window->style = style;
    window->ex_style = ex_style;
    window->text = window_name != nullptr ? window_name : "";
    const bool built = registered != nullptr ? build_class_window(window, registered->description,
                                                                  x, y, width, height)
                                             : build_control(window, x, y, width, height);
    if (!built) {
        return nullptr;
    }
    window->widget->setEnabled((style & WS_DISABLED) == 0);
    if (parent != nullptr) {
        window->widget->setVisible(false);
        parent->children.push_back(window);
    }
    set_window_live(window, true);
    update_accessible_names(window);

    CreationParameters creation{
        param,       instance,   menu,    parent, height, width, y, x, static_cast<LONG>(style),
        window_name, class_name, ex_style};
    if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    if (live_window(window) == nullptr || window->widget == nullptr) {
        return nullptr;
    }
    if ((style & WS_VISIBLE) != 0) {
        window->widget->show();
    }
    return window;
}

// The default handling the tool relies on: WM_CLOSE destroys the window, WM_SETTEXT and
// WM_GETTEXT set and copy its text; 0 for anything else.
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    HWND__* record = live_window(window);
    if (record == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lparam);
            show_window_text(*record, text != nullptr ? text : "");
            update_accessible_names(window);
            return TRUE;
        }
        case WM_GETTEXT:
            return copy_text_out(window_text(*record), reinterpret_cast<char*>(lparam),
                                 static_cast<long long>(wparam));
        default:
            return 0;
    }
}

// Sends WM_DESTROY to the window, then to its children; frees their widgets later, in the
// message loop. FALSE for a handle that is not live or already being destroyed.
BOOL WINAPI DestroyWindow(HWND window) {
    HWND__* record = live_window(window);
    if (record == nullptr || record->destroying) {
        return FALSE;
    }
    send_destroy(window);
    if (live_window(window) == nullptr) {
        return TRUE;
    }
    if (HWND__* parent = live_window(record->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    retire(window);
    if (QWidget* widget = record->widget.data()) {
        widget->hide();
        // Later, as this may run inside one of the widget's own event handlers.
        widget->deleteLater();
    }
    return TRUE;
}
