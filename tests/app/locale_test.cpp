// The tool under the user's locale, as the test runs under German and Turkish show it: its
// numbers are its own, with a point, and its controls and names do not depend on the locale.
#include <QLineEdit>

#include "app_fixture.h"
#include "support/decimal_cases.h"

namespace {

using LocaleTest = AppTest;

Bytes panorama_file() {
    Bytes bytes = random_bytes(1000, 3);
    lay_fields(&bytes, {0.5f, 0.25f, "S1.bmp", 180.0f, 0.25f});
    return bytes;
}

// Under Turkish the C library folds neither "i" to "I" nor back: classes named "edit" must
// still be edits.
TEST_F(LocaleTest, TheWindowHasItsSevenEdits) {
    EXPECT_EQ(widget(window_)->findChildren<QLineEdit*>().size(), 7);
    for (HWND edit : g_edit_fields) {
        EXPECT_NE(edit, nullptr);
    }
}

// A point is the decimal point and a comma ends the number, whatever the locale, as on
// Windows; "Data is written" means exactly these bytes.
TEST_F(LocaleTest, NumbersAreShownAndReadWithAPoint) {
    const Bytes original = panorama_file();
    const std::string path = make_file("pano.wlp", original);
    for (const DecimalCase& c : kDecimalCases) {
        drop_files({path});
        EXPECT_TRUE(take_boxes().empty()) << c.start_position;
        type_into(g_edit_fields[kStartPositionEdit], c.start_position);
        type_into(g_edit_fields[kSizingFactorEdit], c.sizing_factor);
        click(g_write_button);
        EXPECT_EQ(take_boxes(), std::vector<std::string>{"Ok: Data is written"})
            << c.start_position;
        Bytes expected = original;
        put_single_bits(&expected, wlp::kSunPosition, 0x3EFA35DD);   // 28 degrees
        put_single_bits(&expected, wlp::kSunElevation, 0x3E7A35DD);  // 14 degrees
        put_single(&expected, wlp::kStartPosition, c.written_start_position);
        put_single(&expected, wlp::kSizingFactor, c.written_sizing_factor);
        EXPECT_EQ(read_file(path), expected) << c.start_position;
    }

    make_file("pano.wlp", original);
    drop_files({path});
    EXPECT_EQ(shown_texts(), (std::vector<std::string>{"28", "14", "S1.bmp", "180.000", "0.250"}));
    // Refused input names its field and writes nothing.
    type_into(g_edit_fields[kStartPositionEdit], ",5");
    click(g_write_button);
    const std::vector<std::string> boxes = take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Starting position"), std::string::npos) << boxes[0];
    EXPECT_EQ(read_file(path), original);
}

}  // namespace
