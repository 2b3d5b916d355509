// The system's classes beside the program's own: made without registering, a program class of
// the same name found first, and kept when the program's classes are freed.
#include <QPushButton>

#include "platform/qt/window_classes.h"
#include "window_fixture.h"

namespace platform_test {
namespace {

using win32_test::widget_of;

// Counts WM_CREATE messages for the program's own "Button" class. It lives for the whole run, so
// the test resets it first.
int own_class_creates = 0;

// The procedure only counts creations and passes every message to DefWindowProcA.
LRESULT CALLBACK own_button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE) {
        ++own_class_creates;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

TEST_F(WindowTest, AProgramClassNamedLikeABuiltInOneComesFirstAndGoesAlone) {
    HWND main = create_main_window();
    own_class_creates = 0;
    WNDCLASSEXA own{};
    own.cbSize = sizeof own;
    own.lpfnWndProc = own_button_procedure;
    own.lpszClassName = "Button";
    // Registering under a system class name succeeds, so the program's class and the built-in one
    // coexist.
    ASSERT_NE(RegisterClassExA(&own), 0) << "a built-in name is free for the program";

    // Class names match without regard to case, so "BUTTON" finds the program's "Button" before
    // the built-in one, and no QPushButton is made.
    HWND program_window = create_child(main, "BUTTON", "Own", kChild, 0, 0, 50, 20, 1);
    EXPECT_EQ(own_class_creates, 1);
    EXPECT_EQ(qobject_cast<QPushButton*>(widget_of(program_window)), nullptr);

    // Freeing the program's classes removes only its own "Button". The built-in class stays, so
    // the same name now makes a QPushButton without any registration, and the counter stays at 1.
    free_window_classes();
    HWND button = create_child(main, "button", "System", kChild, 0, 30, 50, 20, 2);
    EXPECT_EQ(own_class_creates, 1);
    ASSERT_NE(qobject_cast<QPushButton*>(widget_of(button)), nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(widget_of(button))->text(), "System");
    EXPECT_EQ(text_of(button), "System");
}

TEST_F(WindowTest, AControlIsNotMadeInAParentWithoutAClientArea) {
    HWND main = create_main_window();
    HWND label = create_child(main, "STATIC", "label", kChild, 0, 0, 100, 20, 1);
    // A STATIC label has no client area for children, so each create returns null. The label gets
    // no child widget and keeps its text.
    for (const char* class_name : {"button", "edit", "STATIC"}) {
        EXPECT_EQ(CreateWindowExA(0, class_name, "x", kChild, 0, 0, 10, 10, label, nullptr, nullptr,
                                  nullptr),
                  nullptr)
            << class_name;
    }
    EXPECT_TRUE(widget_of(label)->children().isEmpty());
    EXPECT_EQ(text_of(label), "label");
}

}  // namespace
}  // namespace platform_test
