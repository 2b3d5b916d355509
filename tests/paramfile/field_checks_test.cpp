#include "paramfile/field_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "paramfile/conversions.h"

namespace {

enum class Kind { kSunPosition, kSunElevation, kStartPosition, kSizingFactor };

bool check(Kind kind, const char* text, TrailingText trailing, float* value) {
    switch (kind) {
        case Kind::kSunPosition:
            return check_sun_position(text, trailing, value);
        case Kind::kSunElevation:
            return check_sun_elevation(text, trailing, value);
        case Kind::kStartPosition:
            return check_start_position(text, trailing, value);
        case Kind::kSizingFactor:
            return check_sizing_factor(text, trailing, value);
    }
    return false;
}

// What the window accepts, and what the command line accepts of the same text.
struct CheckCase {
    Kind kind;
    const char* text;
    bool window_accepts;
    bool command_line_accepts;
    float value;  // in file units, when accepted
};

const float kRadiansOf8 = whole_degrees_to_radians(8);
const float kRadiansOf31 = whole_degrees_to_radians(31);
const float kRadiansOf45 = whole_degrees_to_radians(45);
const float kRadiansOf90 = whole_degrees_to_radians(90);
const float kRadiansOf360 = whole_degrees_to_radians(360);

// clang-format off
const CheckCase kCases[] = {
    {Kind::kSunPosition, "360", true, true, kRadiansOf360},
    {Kind::kSunPosition, "0", true, true, 0.0f},
    {Kind::kSunPosition, "361", false, false, 0},
    {Kind::kSunPosition, "-5", false, false, 0},
    {Kind::kSunPosition, "", false, false, 0},
    {Kind::kSunPosition, "010", true, true, kRadiansOf8},
    {Kind::kSunPosition, "0x1f", true, true, kRadiansOf31},
    {Kind::kSunPosition, " 45", true, true, kRadiansOf45},
    {Kind::kSunPosition, "45abc", true, false, kRadiansOf45},
    {Kind::kSunPosition, "45 ", true, false, kRadiansOf45},
    {Kind::kSunPosition, "08", true, false, 0.0f},
    {Kind::kSunPosition, "4294967341", false, false, 0},
    {Kind::kSunElevation, "90", true, true, kRadiansOf90},
    {Kind::kSunElevation, "91", false, false, 0},
    {Kind::kSunElevation, "90x", true, false, kRadiansOf90},
    {Kind::kStartPosition, "1", true, true, 1.0f},
    {Kind::kStartPosition, "360", true, true, 360.0f},
    {Kind::kStartPosition, "0.999", false, false, 0},
    {Kind::kStartPosition, "360.0001", false, false, 0},
    {Kind::kStartPosition, "1e2", true, true, 100.0f},
    {Kind::kStartPosition, "nan", false, false, 0},
    {Kind::kStartPosition, "180,5", true, false, 180.0f},
    {Kind::kSizingFactor, "0", true, true, 0.0f},
    {Kind::kSizingFactor, "-2.5", true, true, -2.5f},
    {Kind::kSizingFactor, "1e-46", true, true, 0.0f},
    {Kind::kSizingFactor, "abc", false, false, 0},
    {Kind::kSizingFactor, "1e39", false, false, 0},
    {Kind::kSizingFactor, "inf", false, false, 0},
    {Kind::kSizingFactor, "1e400", false, false, 0},
    {Kind::kSizingFactor, "0.25mm", true, false, 0.25f},
};
// clang-format on

TEST(FieldChecks, WindowIgnoresTrailingTextCommandLineRefusesIt) {
    for (const CheckCase& c : kCases) {
        for (const TrailingText trailing : {TrailingText::kIgnored, TrailingText::kRefused}) {
            const bool expected =
                trailing == TrailingText::kIgnored ? c.window_accepts : c.command_line_accepts;
            constexpr float kUntouched = 12345.0f;
            float value = kUntouched;
            EXPECT_EQ(check(c.kind, c.text, trailing, &value), expected)
                << '"' << c.text << '"' << (trailing == TrailingText::kRefused ? " refused" : "");
            // A rejection leaves the caller's value alone.
            EXPECT_EQ(value, expected ? c.value : kUntouched) << c.text;
        }
    }
}

TEST(FieldChecks, PanoramaNameFromOneTo255Bytes) {
    EXPECT_FALSE(check_panorama_name(""));
    EXPECT_TRUE(check_panorama_name("S1.bmp"));
    EXPECT_TRUE(check_panorama_name(std::string(255, 'n').c_str()));
    EXPECT_FALSE(check_panorama_name(std::string(256, 'n').c_str()));
    EXPECT_TRUE(check_panorama_name("caf\xE9 \x81.bmp"));
}

}  // namespace
