/*
 * Tests the field checks that turn a field's text into its stored bytes. Each numeric check is
 * driven through one dispatcher twice: once with trailing text ignored, as the window does, and
 * once with it refused, as the command line does. The four bytes left behind are then compared
 * with a pinned single, or with the untouched pattern that a refusal must leave. A second test
 * lays panorama names over a 255-byte field filled with 'o' and checks where the name, its NUL and
 * the old name's remaining bytes end up.
 */
#include "paramfile/field_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

enum class Kind { kSunPosition, kSunElevation, kStartPosition, kSizingFactor };

// Sends each table row to the check its kind names; the final return false is reached only for a
// value outside the four enumerators.
bool check(Kind kind, const char* text, TrailingText trailing, unsigned char* bytes) {
    switch (kind) {
        case Kind::kSunPosition:
            return check_sun_position(text, trailing, bytes);
        case Kind::kSunElevation:
            return check_sun_elevation(text, trailing, bytes);
        case Kind::kStartPosition:
            return check_start_position(text, trailing, bytes);
        case Kind::kSizingFactor:
            return check_sizing_factor(text, trailing, bytes);
    }
    return false;
}

// Reassembles the field little-endian, byte 0 lowest, so it compares with a single's bit pattern;
// for example {0x00, 0x00, 0x80, 0x3F} gives 0x3F800000, which is 1.0.
std::uint32_t bits_of(const unsigned char bytes[4]) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// What the window accepts, and what the command line accepts of the same text.
struct CheckCase {
    Kind kind;
    const char* text;
    bool window_accepts;
    bool command_line_accepts;
    std::uint32_t bits;  // the single the field then holds, when accepted
};

// The radians of whole degrees, rounded once to single from the exact product.
constexpr std::uint32_t kRadiansOf8 = 0x3E0EFA35;
// Eight and 31 are what "010" and "0x1f" read as under integer-literal rules, octal and hex; "08"
// reads only its 0 and leaves "8" as trailing text, so only the window accepts it.
constexpr std::uint32_t kRadiansOf31 = 0x3F0A8263;
constexpr std::uint32_t kRadiansOf45 = 0x3F490FDB;
constexpr std::uint32_t kRadiansOf90 = 0x3FC90FDB;
constexpr std::uint32_t kRadiansOf360 = 0x40C90FDB;

// clang-format off
const CheckCase kCases[] = {
    {Kind::kSunPosition, "360", true, true, kRadiansOf360},
    {Kind::kSunPosition, "0", true, true, 0x00000000},
    {Kind::kSunPosition, "361", false, false, 0},
    {Kind::kSunPosition, "-5", false, false, 0},
    {Kind::kSunPosition, "", false, false, 0},
    {Kind::kSunPosition, "010", true, true, kRadiansOf8},
    {Kind::kSunPosition, "0x1f", true, true, kRadiansOf31},
    {Kind::kSunPosition, " 45", true, true, kRadiansOf45},
    {Kind::kSunPosition, "45abc", true, false, kRadiansOf45},
    {Kind::kSunPosition, "45 ", true, false, kRadiansOf45},
    {Kind::kSunPosition, "08", true, false, 0x00000000},
    {Kind::kSunPosition, "4294967341", false, false, 0},
    {Kind::kSunElevation, "90", true, true, kRadiansOf90},
    {Kind::kSunElevation, "91", false, false, 0},
    {Kind::kSunElevation, "90x", true, false, kRadiansOf90},
    {Kind::kStartPosition, "1", true, true, 0x3F800000},
    {Kind::kStartPosition, "360", true, true, 0x43B40000},
    {Kind::kStartPosition, "0.999", false, false, 0},
    {Kind::kStartPosition, "360.0001", false, false, 0},
    {Kind::kStartPosition, "1e2", true, true, 0x42C80000},
    {Kind::kStartPosition, "nan", false, false, 0},
    {Kind::kStartPosition, "180,5", true, false, 0x43340000},
    {Kind::kSizingFactor, "0", true, true, 0x00000000},
    {Kind::kSizingFactor, "-2.5", true, true, 0xC0200000},
    {Kind::kSizingFactor, "1e-46", true, true, 0x00000000},
    {Kind::kSizingFactor, "abc", false, false, 0},
    {Kind::kSizingFactor, "1e39", false, false, 0},
    {Kind::kSizingFactor, "inf", false, false, 0},
    {Kind::kSizingFactor, "1e400", false, false, 0},
    {Kind::kSizingFactor, "0.25mm", true, false, 0x3E800000},
};
// clang-format on

TEST(FieldChecks, WindowIgnoresTrailingTextCommandLineRefusesIt) {
    for (const CheckCase& c : kCases) {
        // Every row runs under both modes, and only rows with text after the number, such as
        // "45abc" or "180,5", differ between them.
        for (const TrailingText trailing : {TrailingText::kIgnored, TrailingText::kRefused}) {
            const bool expected =
                trailing == TrailingText::kIgnored ? c.window_accepts : c.command_line_accepts;
            // The field's old bytes, which a rejection leaves alone.
            constexpr std::uint32_t kUntouched = 0xA5A5A5A5;
            // The same 0xA5 pattern as kUntouched, so a refused check that wrote any byte shows up
            // as a changed value.
            unsigned char bytes[4] = {0xA5, 0xA5, 0xA5, 0xA5};
            EXPECT_EQ(check(c.kind, c.text, trailing, bytes), expected)
                << '"' << c.text << '"' << (trailing == TrailingText::kRefused ? " refused" : "");
            // On acceptance the field holds exactly the row's single, for example "1e2" gives
            // 0x42C80000, which is 100.0; on refusal it must still read 0xA5A5A5A5.
            EXPECT_EQ(bits_of(bytes), expected ? c.bits : kUntouched) << c.text;
        }
    }
}

// The empty name and a 256-byte name are refused; lengths from 1 to 255 are accepted, including
// bytes above 0x7F.
TEST(FieldChecks, PanoramaNameFromOneTo255BytesLaidOverTheOldName) {
    struct NameCase {
        std::string text;
        bool accepted;
    };
    const NameCase kNames[] = {
        {"", false},
        {"S1.bmp", true},
        {"caf\xE9 \x81.bmp", true},
        {std::string(255, 'n'), true},
        {std::string(256, 'n'), false},
    };
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.text.size());
        unsigned char field[255];
        // The 'o' bytes stand for an old name, so the test can see exactly which bytes the check
        // overwrites.
        std::memset(field, 'o', sizeof field);
        EXPECT_EQ(check_panorama_name(c.text.c_str(), TrailingText::kRefused, field), c.accepted);
        std::string expected(255, 'o');
        if (c.accepted) {
            // The name and its NUL, none when it fills the field; the old name's rest stays.
            expected.replace(0, c.text.size(), c.text);
            // "S1.bmp" writes 6 bytes and a NUL at index 6, leaving 248 'o' bytes after it; a
            // 255-byte name fills the field and gets no NUL.
            if (c.text.size() < 255) {
                expected[c.text.size()] = '\0';
            }
        }
        // Compared as all 255 bytes, so the bytes after an embedded NUL count too.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), sizeof field), expected);
    }
}

}  // namespace
