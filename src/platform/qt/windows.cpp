// Windows while they live: messages sent to them, showing, text and painting. Their creation,
// default handling and destruction are in window_life.cpp.
#include <QWidget>
#include <utility>

#include "platform/qt/test_seams.h"
#include "platform/qt/window_records.h"

struct HDC__ {
    int unused;
};

namespace {

HDC__ paint_context{};
win32_test::ProcedureObserver procedure_observer;

}  // namespace

// Shows, hides or minimises the window; returns whether it was visible before.
BOOL WINAPI ShowWindow(HWND window, int show_command) {
    HWND__* record = live_window(window);
    if (record == nullptr || record->widget == nullptr) {
        return FALSE;
    }
    QWidget* widget = record->widget.data();
    const BOOL was_visible = widget->isVisible() ? TRUE : FALSE;
    switch (show_command) {
        case SW_HIDE:
            widget->hide();
            break;
        case SW_MINIMIZE:
            widget->isWindow() ? widget->showMinimized() : widget->show();
            break;
        case SW_SHOWNORMAL:
        case SW_SHOWDEFAULT:
            widget->isWindow() ? widget->showNormal() : widget->show();
            break;
        default:
            widget->show();
            break;
    }
    return was_visible;
}

// Paints the client area now, through WM_PAINT, if it is visible. FALSE for a dead handle.
BOOL WINAPI UpdateWindow(HWND window) {
    HWND__* record = live_window(window);
    if (record == nullptr || record->widget == nullptr) {
        return FALSE;
    }
    // The client area is where WM_PAINT comes from; the frame draws only its edge.
    if (record->client != nullptr && record->client->isVisible()) {
        record->client->repaint();
    }
    return TRUE;
}

// Calls the window's procedure at once: its registered class's, or its built-in control's;
// 0 for a handle that is not live.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    HWND__* record = live_window(window);
    if (record == nullptr) {
        return 0;
    }
    if (procedure_observer && !record->built_in) {
        procedure_observer(window, message, wparam, lparam);
    }
    return record->procedure(window, message, wparam, lparam);
}

// Sets any length of Windows-1252 text through WM_SETTEXT; a null text clears it.
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
    if (live_window(window) == nullptr) {
        return FALSE;
    }
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

// Copies at most buffer_size - 1 bytes and a NUL into the caller's buffer; returns the number
// copied, 0 for a dead handle or no buffer.
int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int buffer_size) {
    if (buffer == nullptr || buffer_size <= 0) {
        return 0;
    }
    if (live_window(window) == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(buffer_size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

// Fills the paint record with the area being painted; the context is a token, as the tool
// draws nothing itself. Null for a dead handle.
HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint) {
    HWND__* record = live_window(window);
    if (record == nullptr || paint == nullptr) {
        return nullptr;
    }
    QRect area = record->painting ? record->paint_rect : QRect();
    *paint = PAINTSTRUCT{};
    paint->hdc = &paint_context;
    paint->fErase = FALSE;
    paint->rcPaint =
        RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    return &paint_context;
}

// Ends what BeginPaint began; nothing is held in between.
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT*) {
    return live_window(window) != nullptr ? TRUE : FALSE;
}

QWidget* win32_test::widget_of(HWND window) {
    HWND__* record = live_window(window);
    return record != nullptr ? record->widget.data() : nullptr;
}

void win32_test::set_procedure_observer(ProcedureObserver observer) {
    procedure_observer = std::move(observer);
}

void win32_test::forget_destroyed_windows() {
    free_destroyed_window_records();
}

HWND win32_test::window_of(const QWidget* widget) {
    return window_behind(widget, WidgetRule::outermost_or_client);
}
