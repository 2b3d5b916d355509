// A window's life: creation, the default handling every window gets, and destruction. A
// window's widgets are made by its class: here for the registered classes, by each built-in
// control's own procedure on WM_CREATE.
#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/qt/accessibility.h"
#include "platform/qt/built_in_classes.h"
#include "platform/qt/class_window_widgets.h"
#include "platform/qt/text_out.h"
#include "platform/qt/window_classes.h"
#include "platform/qt/window_records.h"

namespace {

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
// returning. Null without a QApplication, for an unknown class, a parent that is dead or has
// no client area to hold a child (a control), or when WM_CREATE answers -1.
HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    if (QApplication::instance() == nullptr) {
        return nullptr;
    }
    install_accessibility();
    if (parent != nullptr ? live_window(parent) == nullptr || parent->client == nullptr
                          : (style & WS_CHILD) != 0) {
        return nullptr;
    }
    // The program's own classes first, so one may take a built-in class's name.
    const WindowClass* registered = find_window_class(class_name);
    const WNDPROC built_in = registered == nullptr ? built_in_class_procedure(class_name) : nullptr;
    if (registered == nullptr && built_in == nullptr) {
        return nullptr;
    }

    HWND window = new_window_record();
    window->procedure = registered != nullptr ? registered->description.lpfnWndProc : built_in;
    window->built_in = built_in != nullptr;
    window->parent = parent;
    window->id = parent != nullptr ? static_cast<int>(reinterpret_cast<std::intptr_t>(menu)) : 0;
    window->style = style;
    window->ex_style = ex_style;
    window->text = window_name != nullptr ? window_name : "";
    if (registered != nullptr) {
        build_class_window(window, registered->description, x, y, width, height);
        apply_creation_styles(*window);
    }
    if (parent != nullptr) {
        parent->children.push_back(window);
    }
    set_window_live(window, true);

    CREATESTRUCTA creation{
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

// What every window does by default: WM_CLOSE destroys it, WM_SETTEXT keeps its text (a
// top-level window's caption shows it) and WM_GETTEXT copies it out; 0 for anything else.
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
            record->text = text != nullptr ? text : "";
            if (record->widget != nullptr) {
                show_class_window_text(*record->widget, record->text);
            }
            return TRUE;
        }
        case WM_GETTEXT:
            return copy_text_out(record->text, reinterpret_cast<char*>(lparam),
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
