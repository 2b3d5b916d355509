// Window classes and window creation: the top of the layer, above the control and class
// files whose widgets it builds and the window file that delivers WM_CREATE.
#include <QApplication>
#include <optional>

#include "platform/qt/accessibility.h"
#include "platform/qt/class_windows.h"
#include "platform/qt/controls.h"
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

}  // namespace

// Keeps a copy of the class under its name; 0 for a missing name or procedure, or a name that
// is already registered.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* window_class) {
    static ATOM next_atom = 0xC000;
    if (window_class == nullptr || !add_window_class(*window_class)) {
        return 0;
    }
    return next_atom++;
}

// Builds a window of a registered class or a built-in control and sends it WM_CREATE before
// returning. Null without a QApplication, for an unknown class, a dead parent, or when
// WM_CREATE answers -1.
HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    if (QApplication::instance() == nullptr) {
        return nullptr;
    }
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
    window->procedure = registered != nullptr ? registered->description.lpfnWndProc : nullptr;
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
    install_accessibility();
    if (window->kind == WindowKind::edit || window->kind == WindowKind::group_box) {
        name_edits_by_group_boxes(parent);
    }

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
