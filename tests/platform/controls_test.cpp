// Buttons and focus driven with real mouse clicks and keys.
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "window_fixture.h"

namespace platform_test {
namespace {

using win32_test::widget_of;

// Text edit style used by the focus test below.
constexpr DWORD kTextEdit = kChild | WS_BORDER | ES_RIGHT;

// A click as a user makes it: at a point of the window, wherever the platform routes it.
void click_at_centre_of(HWND control) {
    // The click is sent to the top-level QWindow at a mapped point, not to the control's widget.
    // The platform therefore routes it to whatever widget lies at that point, for example a group
    // box created over the button.
    QWidget* widget = widget_of(control);
    QWidget* top = widget->window();
    // QTest::mouseClick on a QWindow takes window-local coordinates, so the control's centre is
    // mapped into the top-level widget.
    const QPoint point = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
}

TEST_F(WindowTest, ButtonClickQueuesOneCommandUnlessDisabled) {
    struct Case {
        const char* name;
        DWORD style;
        // The group box is created after the button and covers it, so the case checks that the box
        // does not take the click away.
        bool group_box_created_over_it;
        // Whether exactly one WM_COMMAND is expected; false means none at all.
        bool command;
    };
    const Case cases[] = {
        {"enabled", kChild | BS_DEFPUSHBUTTON, false, true},
        {"disabled", kChild | WS_DISABLED | BS_DEFPUSHBUTTON, false, false},
        {"under a group box", kChild | BS_DEFPUSHBUTTON, true, true},
        {"plain push button", kChild | BS_PUSHBUTTON, true, true},
    };
    for (const Case& c : cases) {
        HWND main = create_main_window();
        HWND button = create_child(main, "button", "Write to file", c.style, 165, 225, 125, 30, 9);
        if (c.group_box_created_over_it) {
            create_child(main, "button", "File control", kChild | BS_GROUPBOX, 160, 205, 135, 90,
                         0);
        }
        show(main);
        // Drops the calls recorded while creating and showing the window, so only the click's
        // effects remain.
        calls_.clear();

        click_at_centre_of(button);
        std::vector<MSG> commands;
        // take_queued drains the posted messages; only WM_COMMAND is kept because a click may
        // queue other messages too.
        for (const MSG& msg : take_queued()) {
            if (msg.message == WM_COMMAND) {
                commands.push_back(msg);
            }
        }
        if (!c.command) {
            EXPECT_TRUE(commands.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(commands.size(), 1u) << c.name;
        EXPECT_EQ(commands[0].hwnd, main) << c.name;
        // The low word carries control id 9 and the high word BN_CLICKED.
        EXPECT_EQ(commands[0].wParam, MAKEWPARAM(9, BN_CLICKED)) << c.name;
        EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button)) << c.name;
    }
}

TEST_F(WindowTest, ClickReachesTheProcedureThroughGetAndDispatch) {
    HWND main = create_main_window();
    HWND button =
        create_child(main, "button", "Help", kChild | BS_DEFPUSHBUTTON, 165, 315, 125, 30, 10);
    show(main);
    calls_.clear();
    click_at_centre_of(button);

    MSG msg;
    // Only one message is taken and dispatched, so the command must be the first message in the
    // queue.
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    // TranslateMessage reports false because a command is not a key message it would translate.
    EXPECT_FALSE(TranslateMessage(&msg));
    DispatchMessageA(&msg);
    ASSERT_EQ(calls_of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(calls_of(WM_COMMAND)[0].window, main);
    EXPECT_EQ(calls_of(WM_COMMAND)[0].wparam, MAKEWPARAM(10, BN_CLICKED));
}

TEST_F(WindowTest, TabAndEnterMoveNoFocusAndPressNoButton) {
    HWND main = create_main_window();
    HWND first = create_child(main, "edit", "", kTextEdit, 10, 20, 125, 25, 2);
    create_child(main, "edit", "", kTextEdit, 10, 70, 125, 25, 3);
    create_child(main, "button", "Write to file", kChild | BS_DEFPUSHBUTTON, 165, 225, 125, 30, 0);
    show(main);
    QWidget* top = widget_of(main);
    // Key clicks reach the focus widget only in an active window, so activation is awaited before
    // focus is set.
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    widget_of(first)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), widget_of(first));

    // Tab must leave focus on the first edit instead of moving it to the second.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget_of(first));
    // Both Return and the keypad Enter are tried; neither may press the default push button or
    // queue a command.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    for (const MSG& msg : take_queued()) {
        EXPECT_NE(msg.message, static_cast<UINT>(WM_COMMAND));
    }
}

}  // namespace
}  // namespace platform_test
