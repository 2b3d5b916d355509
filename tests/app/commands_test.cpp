/*
 * Drives the real main window through drops, typing and clicks, and checks the five edit fields,
 * the message boxes and the bytes of the dropped file. Expected bytes start from the original file
 * and overlay only the fields a test changes.
 */
#include "app/command_ids.h"
#include "app_fixture.h"
#include "support/expected_help_box.h"

namespace {

using CommandsTest = AppTest;

Bytes wlp_file() {
    // The Help test compares the file with a fresh wlp_file(), so these bytes must come out the
    // same on each call.
    Bytes bytes = random_bytes(1500, 42);
    lay_fields(&bytes, {0.5f, 0.25f, "my_pano.bmp", 180.0f, 0.25f});
    return bytes;
}

TEST_F(CommandsTest, ADropFillsTheFiveFields) {
    drop_files({make_file("pano.wlp", wlp_file())});
    EXPECT_TRUE(take_boxes().empty());
    // The stored sun values 0.5 and 0.25 show as 28 and 14, cut to whole degrees; the other two
    // numbers show three decimals.
    EXPECT_EQ(shown_texts(),
              (std::vector<std::string>{"28", "14", "my_pano.bmp", "180.000", "0.250"}));
}

TEST_F(CommandsTest, EditedValuesAreWrittenByTheButton) {
    const Bytes original = wlp_file();
    const std::string path = make_file("pano.wlp", original);
    drop_files({path});
    type_into(g_edit_fields[kSunPositionEdit], "270");
    type_into(g_edit_fields[kSunElevationEdit], "90");
    type_into(g_edit_fields[kPanoramaNameEdit], "S1.bmp");
    type_into(g_edit_fields[kStartPositionEdit], "12.5");
    type_into(g_edit_fields[kSizingFactorEdit], "2");
    click(g_write_button);
    ASSERT_EQ(take_boxes(), std::vector<std::string>{"Ok: Data is written"});

    Bytes expected = original;
    // The sun fields are laid as 0 and then overwritten with the exact bit patterns the written
    // degrees produce, compared bit for bit.
    lay_fields(&expected, {0.0f, 0.0f, "S1.bmp", 12.5f, 2.0f});
    put_single_bits(&expected, wlp::kSunPosition, 0x4096CBE4);   // 270 degrees
    put_single_bits(&expected, wlp::kSunElevation, 0x3FC90FDB);  // 90 degrees
    EXPECT_EQ(read_file(path), expected);
}

TEST_F(CommandsTest, WriteWithoutAFileSaysSo) {
    type_into(g_edit_fields[kSunPositionEdit], "999");
    click(g_write_button);
    // Exactly one box, owned by the main window; the typed 999 is never written.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].owner, window_);
    EXPECT_EQ(boxes_[0].flags, 0x10030u);
    EXPECT_EQ(take_boxes(), std::vector<std::string>{"Error: No wlp file open"});
}

TEST_F(CommandsTest, HelpShowsItsTextAndChangesNothing) {
    const std::string path = make_file("pano.wlp", wlp_file());
    // Runs once with no file loaded and once after a drop and an unwritten edit; both times Help
    // must leave the shown texts and the file alone.
    for (const bool with_file : {false, true}) {
        if (with_file) {
            drop_files({path});
            type_into(g_edit_fields[kStartPositionEdit], "7");
        }
        const std::vector<std::string> before = shown_texts();
        click(g_help_button);
        ASSERT_EQ(boxes_.size(), 1u) << with_file;
        EXPECT_EQ(boxes_[0].caption, "Help");
        EXPECT_EQ(boxes_[0].flags, 0x10040u);
        EXPECT_EQ(boxes_[0].owner, window_);
        EXPECT_EQ(boxes_[0].text, kExpectedHelpBox);
        // Cleared so that the next pass again sees exactly one box.
        boxes_.clear();
        EXPECT_EQ(shown_texts(), before);
        EXPECT_EQ(read_file(path), wlp_file());
    }
}

TEST_F(CommandsTest, TheDisabledButtonAndEditChangesDoNothing) {
    drop_files({make_file("pano.wlp", wlp_file())});
    // The command handler ignores the disabled button's id, so only the procedure's own view
    // shows whether a click got through; the Help click shows that this view sees clicks.
    std::vector<WPARAM> commands;
    // The observer sees every WM_COMMAND the procedure receives, whatever the handler then does
    // with it.
    win32_test::set_procedure_observer([&](HWND window, UINT message, WPARAM wparam, LPARAM) {
        if (window == window_ && message == WM_COMMAND) {
            commands.push_back(wparam);
        }
    });
    click(g_unused_button);
    click(g_help_button);
    win32_test::set_procedure_observer({});
    const std::vector<WPARAM> help_only = {MAKEWPARAM(kHelpId, BN_CLICKED)};
    EXPECT_EQ(commands, help_only) << "a command from the disabled button reached the procedure";
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Help");
    boxes_.clear();

    // Edit notifications carry the edit's id in the low word, and the write id is 0.
    SendMessageA(window_, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), 0);
    pump();
    // No box means an EN_CHANGE with id 0 does not start a write.
    EXPECT_TRUE(take_boxes().empty());
}

TEST_F(CommandsTest, ANewDropLosesUnwrittenEdits) {
    const Bytes first = wlp_file();
    const std::string first_path = make_file("first.wlp", first);
    // Zero bytes with only the name set, so each number shows as 0 or 0.000.
    Bytes second = Bytes(wlp::kShortestFile, 0);
    put_name(&second, "second.bmp");
    const std::string second_path = make_file("second.wlp", second);

    drop_files({first_path});
    type_into(g_edit_fields[kPanoramaNameEdit], "edited.bmp");
    drop_files({second_path});
    EXPECT_TRUE(take_boxes().empty());
    EXPECT_EQ(shown_texts(), (std::vector<std::string>{"0", "0", "second.bmp", "0.000", "0.000"}));
    // The edit made before the second drop is lost, not written into the first file.
    EXPECT_EQ(read_file(first_path), first);
}

TEST_F(CommandsTest, ADropOfSeveralFilesLoadsTheFirst) {
    Bytes second = Bytes(wlp::kShortestFile, 0);
    // The second file holds no name, so my_pano.bmp in the name field shows that the first file
    // was loaded.
    drop_files({make_file("a.wlp", wlp_file()), make_file("b.wlp", second)});
    EXPECT_EQ(shown_texts()[2], "my_pano.bmp");
}

}  // namespace
