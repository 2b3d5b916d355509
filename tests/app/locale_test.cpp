// The tool under the user's locale, as the test runs under German and Turkish show it: its
// numbers are its own, with a point, and its controls and names do not depend on the locale.
#include <QLineEdit>
#include <clocale>
#include <cstdlib>

#include "app_fixture.h"
#include "paramfile/conversions.h"

namespace {

using LocaleTest = AppTest;

TEST(ProcessLocale, OnlyTheNumbersArePinnedAndCharactersStayTheUsers) {
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    const std::string characters = std::setlocale(LC_CTYPE, nullptr);
    const char* users = std::setlocale(LC_CTYPE, "");  // what the environment asks for
    EXPECT_EQ(characters, users != nullptr ? users : "C");
    if (const char* wanted = std::getenv("VISTARO_TEST_LOCALE")) {
        EXPECT_EQ(characters, wanted);
    }
}

Bytes panorama_file() {
    Bytes bytes = random_bytes(1000, 3);
    encode_single(0.5f, &bytes[950]);
    encode_single(0.25f, &bytes[954]);
    std::memcpy(&bytes[359], "S1.bmp", 7);
    encode_single(180.0f, &bytes[830]);
    encode_single(0.25f, &bytes[842]);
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
    struct Case {
        const char* start_position;
        const char* sizing_factor;
        float written_start_position;
        float written_sizing_factor;
    };
    const Case cases[] = {
        {"90.5", "1.5", 90.5f, 1.5f},
        {"1,5", "2,75", 1.0f, 2.0f},
        {"359.875", "0.001", 359.875f, 0.001f},
        {"1.5e2", "-0.25", 150.0f, -0.25f},
    };
    for (const Case& c : cases) {
        drop_files({path});
        EXPECT_TRUE(take_boxes().empty()) << c.start_position;
        type_into(g_edit_fields[kStartPositionEdit], c.start_position);
        type_into(g_edit_fields[kSizingFactorEdit], c.sizing_factor);
        click(g_write_button);
        EXPECT_EQ(take_boxes(), std::vector<std::string>{"Ok: Data is written"})
            << c.start_position;
        Bytes expected = original;
        encode_single(whole_degrees_to_radians(28), &expected[950]);
        encode_single(whole_degrees_to_radians(14), &expected[954]);
        encode_single(c.written_start_position, &expected[830]);
        encode_single(c.written_sizing_factor, &expected[842]);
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
