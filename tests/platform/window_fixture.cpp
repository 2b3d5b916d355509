/*
 * Routes every message for the classes this fixture registers through one static procedure to the
 * running test. SetUp points the static current_ at the fixture, and procedure records each call
 * in calls_ before handler_ gets the first say, with DefWindowProcA as the fallback. Tests create
 * top-level windows, which TearDown destroys, and read the recorded calls back with calls_of. Both
 * SetUp and TearDown drain the thread's queue so that messages posted in one test never reach the
 * next.
 */
#include "window_fixture.h"

#include <QTest>

namespace platform_test {

QLineEdit* line_edit(HWND edit) {
    // qobject_cast yields null both when the widget is some other class and when widget_of finds
    // no widget.
    return qobject_cast<QLineEdit*>(win32_test::widget_of(edit));
}

std::string text_of(HWND window) {
    char buffer[300];
    // Passing sizeof buffer limits the copy to 299 bytes plus the terminator, so a longer text
    // comes back cut.
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

// The procedure is static and has no other way to reach the fixture, so this pointer must be set
// for exactly the span of one test.
WindowTest* WindowTest::current_ = nullptr;

void WindowTest::SetUp() {
    current_ = this;
    take_queued();
}

void WindowTest::TearDown() {
    for (HWND window : top_level_) {
        DestroyWindow(window);
    }
    // Drains whatever destruction posted, such as a quit message that a handler sends on
    // WM_DESTROY.
    take_queued();
    win32_test::set_message_box_observer({});
    current_ = nullptr;
}

LRESULT CALLBACK WindowTest::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Messages that arrive between tests get only the default handling and are not recorded.
    if (current_ == nullptr) {
        return DefWindowProcA(window, message, wparam, lparam);
    }
    // The call is recorded before the handler runs, so calls_ also holds the messages the handler
    // answers itself.
    current_->calls_.push_back(Call{window, message, wparam, lparam});
    if (current_->handler_) {
        if (std::optional<LRESULT> answer = current_->handler_(window, message, wparam, lparam)) {
            return *answer;
        }
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

std::string WindowTest::register_class() {
    // The serial keeps every name new for the whole process, because registering a name that is
    // already taken fails.
    static int serial = 0;
    const std::string name = "PlatformTest" + std::to_string(++serial);
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = &WindowTest::procedure;
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Win32 passes a system colour as its index plus one in place of a brush.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = name.c_str();
    // EXPECT rather than ASSERT, because gtest's ASSERT can only be used in functions that return
    // void.
    EXPECT_NE(RegisterClassExA(&window_class), 0);
    return name;
}

HWND WindowTest::create_main_window(DWORD ex_style, DWORD style) {
    const std::string name = register_class();
    HWND window = CreateWindowExA(ex_style, name.c_str(), "Vistaro v0.1", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 320, 400, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    // Children are not tracked here. They go with their parent when TearDown destroys it.
    top_level_.push_back(window);
    return window;
}

HWND WindowTest::create_child(HWND parent, const char* class_name, const char* text, DWORD style,
                              int x, int y, int width, int height, int id) {
    HWND child =
        CreateWindowExA(0, class_name, text, style, x, y, width, height, parent,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    EXPECT_NE(child, nullptr) << class_name << " " << text;
    return child;
}

void WindowTest::show(HWND window) {
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    QWidget* widget = win32_test::widget_of(window);
    ASSERT_NE(widget, nullptr);
    // Exposure is asynchronous, so without this wait a grab or a paint check could see a window
    // that has not been drawn yet.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
}

std::vector<Call> WindowTest::calls_of(UINT message) const {
    std::vector<Call> found;
    for (const Call& call : calls_) {
        if (call.message == message) {
            found.push_back(call);
        }
    }
    return found;
}

std::vector<MSG> WindowTest::take_queued() {
    std::vector<MSG> taken;
    MSG msg;
    // Messages are removed without being dispatched, so the procedure never sees them and calls_
    // stays untouched.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        taken.push_back(msg);
    }
    return taken;
}

}  // namespace platform_test
