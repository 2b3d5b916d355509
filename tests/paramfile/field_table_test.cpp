// The field table against the file format written out by hand: a wrong row fails here whatever
// else reads it.
#include "paramfile/field_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct ExpectedRow {
    long offset;
    std::size_t length;
    const char* name;
    const char* shown_of_zeros;  // the text the window shows for a field of zero bytes
};

// In the order every read and write visits the fields.
const ExpectedRow kExpectedRows[] = {
    {950, 4, "Sun position", "0"},      {954, 4, "Sun elevation", "0"},
    {359, 255, "Panorama file", ""},    {830, 4, "Starting position", "0.000"},
    {842, 4, "Sizing factor", "0.000"},
};

TEST(FieldTable, RowsAreTheFileFormatsFieldsInAccessOrder) {
    ASSERT_EQ(kFieldCount, 5);
    for (int i = 0; i < kFieldCount; ++i) {
        SCOPED_TRACE(i);
        const FieldRow& row = kFieldTable[i];
        const ExpectedRow& expected = kExpectedRows[i];
        EXPECT_EQ(row.offset, expected.offset);
        EXPECT_EQ(row.length, expected.length);
        EXPECT_STREQ(row.name, expected.name);
        const unsigned char zeros[255] = {};
        char text[kTextBufferSize];
        row.format(zeros, text);
        EXPECT_STREQ(text, expected.shown_of_zeros);
    }
    EXPECT_EQ(kFieldSpanStart, 359);
    EXPECT_EQ(kFieldSpanEnd, 958);
    EXPECT_EQ(kLongestField, 255u);
}

TEST(FieldTable, EachRowReachesItsOwnMemberOfTheRecord) {
    // Distinct bytes in every field: a row that stored into another row's member, or fetched
    // from it, would move them.
    FieldBytes fields = {};
    for (int i = 0; i < kFieldCount; ++i) {
        for (std::size_t b = 0; b < kFieldTable[i].length; ++b) {
            fields.bytes[i][b] = static_cast<unsigned char>(0x41 + i + (b % 2) * 16);
        }
    }
    FieldRecord record = {};
    store_fields(fields, &record);
    const float* const singles[] = {&record.sun_position, &record.sun_elevation,
                                    &record.start_position, &record.sizing_factor};
    const unsigned char first_bytes[] = {0x41, 0x42, 0x44, 0x45};
    for (int s = 0; s < 4; ++s) {
        unsigned char bytes[4];
        std::memcpy(bytes, singles[s], 4);  // the file's little-endian order, as on x86
        EXPECT_EQ(bytes[0], first_bytes[s]) << s;
        EXPECT_EQ(bytes[1], first_bytes[s] + 16) << s;
    }
    EXPECT_EQ(record.panorama_name[0], 0x43);
    EXPECT_EQ(record.panorama_name[254], 0x43);
    EXPECT_EQ(record.panorama_name[255], '\0');

    const FieldBytes back = fields_of_record(record);
    for (int i = 0; i < kFieldCount; ++i) {
        EXPECT_EQ(std::memcmp(back.bytes[i], fields.bytes[i], kFieldTable[i].length), 0) << i;
    }
}

}  // namespace
