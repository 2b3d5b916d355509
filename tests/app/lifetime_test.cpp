// Lifetimes of the layer's objects over a whole run of the tool: widgets of destroyed windows
// are deleted inside the message loop, and the teardown at exit frees the rest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/main_window.h"
#include "platform/qt/layer_teardown.h"
#include "platform/qt/test_seams.h"
#include "platform/win32.h"
#include "support/fake_instance.h"

namespace {

// The whole tool: WinMain runs until its window is closed from the caption and returns 0, and
// the window's widgets are gone by then.
TEST(Lifetimes, TheClosedWindowsWidgetsAreDeletedBeforeWinMainReturns) {
    QPointer<QWidget> frame;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowTitle() == "Vistaro v0.1") {
                closer.stop();
                frame = top;
                top->close();
            }
        }
    });
    closer.start(10);
    char command_line[] = "some.wlp --ignored";  // the tool takes no arguments
    ASSERT_EQ(WinMain(fake_instance(), nullptr, command_line, SW_SHOWDEFAULT), 0);
    ASSERT_FALSE(closer.isActive()) << "the window was never shown";
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

TEST(Lifetimes, TheTeardownFreesOpenWindowsClassesAndQueuedDrops) {
    ASSERT_TRUE(register_main_window_class(fake_instance()));
    const HWND window = create_main_window(fake_instance());
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWDEFAULT);
    const QPointer<QWidget> frame = win32_test::widget_of(window);
    const HDROP drop = win32_test::make_drop_handle({"/tmp/never-dispatched.wlp"});
    ASSERT_TRUE(PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0));
    ASSERT_FALSE(QApplication::allWidgets().isEmpty());

    free_layer();
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
    EXPECT_EQ(win32_test::widget_of(window), nullptr);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 0u);
    EXPECT_TRUE(register_main_window_class(fake_instance())) << "the class table was kept";
    free_layer();
}

}  // namespace
