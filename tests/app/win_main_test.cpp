/*
 * Checks WinMain's failure path: with the main window class already registered, WinMain shows one
 * error box without an owner and returns 1.
 */
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "platform/win32.h"
#include "support/fake_instance.h"
#include "support/message_box_recorder.h"

namespace {

TEST(WinMain, AClassThatCannotBeRegisteredEndsWithAnErrorAndCodeOne) {
    ASSERT_TRUE(register_main_window_class(fake_instance()));  // taken before the tool starts
    MessageBoxRecorder boxes;
    // A writable array, since WinMain takes the command line as a non-const char pointer.
    char command_line[] = "";
    EXPECT_EQ(WinMain(fake_instance(), nullptr, command_line, SW_SHOWDEFAULT), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].text, "Could not register main window class");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].flags, 0x10u);
}

}  // namespace
