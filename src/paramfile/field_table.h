// The five edited fields of a parameter file, one row each, in the order every read and write
// visits them. The window and the command-line tool walk this table; a field is added here, with
// its check, its text and its member of the record.
#pragma once

#include <cstddef>
#include <iterator>

#include "paramfile/conversions.h"
#include "paramfile/field_checks.h"
#include "paramfile/field_record.h"
#include "paramfile/field_texts.h"

struct FieldRow {
    long offset;         // bytes from the start of the file
    std::size_t length;  // bytes
    const char* name;    // what the "Invalid value" box calls the field
    // Lays the value a text gives over the field's bytes; false, the bytes untouched, when the
    // text is refused.
    bool (*check)(const char* text, TrailingText trailing, unsigned char* bytes);
    // The text the window shows for the field's bytes.
    void (*format)(const unsigned char* bytes, char text[kTextBufferSize]);
    // The field's member of the record, from and to the field's bytes.
    void (*store)(FieldRecord* record, const unsigned char* bytes);
    void (*fetch)(const FieldRecord& record, unsigned char* bytes);
};

constexpr std::size_t kSingleLength = 4;  // a little-endian IEEE-754 single

// clang-format off
inline constexpr FieldRow kFieldTable[] = {
    {950, kSingleLength, "Sun position", check_sun_position, format_degrees_field,
     store_single<&FieldRecord::sun_position>, fetch_single<&FieldRecord::sun_position>},
    {954, kSingleLength, "Sun elevation", check_sun_elevation, format_degrees_field,
     store_single<&FieldRecord::sun_elevation>, fetch_single<&FieldRecord::sun_elevation>},
    {359, kPanoramaNameLength, "Panorama file", check_panorama_name, format_name_field,
     store_name, fetch_name},
    // Rejected as "Starting position", not as its label's "Startpos at feet".
    {830, kSingleLength, "Starting position", check_start_position, format_decimal_field,
     store_single<&FieldRecord::start_position>, fetch_single<&FieldRecord::start_position>},
    {842, kSingleLength, "Sizing factor", check_sizing_factor, format_decimal_field,
     store_single<&FieldRecord::sizing_factor>, fetch_single<&FieldRecord::sizing_factor>},
};
// clang-format on

constexpr int kFieldCount = static_cast<int>(std::size(kFieldTable));

// The bytes from the first field's start to the last field's end, which one read takes whole:
// a file that ends before kFieldSpanEnd cannot hold every field.
constexpr long kFieldSpanStart = [] {
    long start = kFieldTable[0].offset;
    for (const FieldRow& row : kFieldTable) {
        start = row.offset < start ? row.offset : start;
    }
    return start;
}();
constexpr long kFieldSpanEnd = [] {
    long end = 0;
    for (const FieldRow& row : kFieldTable) {
        const long row_end = row.offset + static_cast<long>(row.length);
        end = row_end > end ? row_end : end;
    }
    return end;
}();
constexpr std::size_t kLongestField = [] {
    std::size_t longest = 0;
    for (const FieldRow& row : kFieldTable) {
        longest = row.length > longest ? row.length : longest;
    }
    return longest;
}();

// Each field's bytes in table order, the first `length` of each row used.
struct FieldBytes {
    unsigned char bytes[kFieldCount][kLongestField];
};

// The record's members as the fields' bytes.
FieldBytes fields_of_record(const FieldRecord& record);

// Copies every field's bytes into its member of the record.
void store_fields(const FieldBytes& fields, FieldRecord* record);
