// What only the command-line tool knows of each field, one row beside each row of the field
// table, in the same order.
#pragma once

#include <cstddef>
#include <iterator>

#include "paramfile/field_table.h"

struct CliField {
    const char* option;      // the option of `set`, without its dashes
    const char* json_key;    // the object `show --json` gives the field under
    const char* number_key;  // the key of the value in file units; null for a name, whose
                             // value is text in the file's code page
    const FieldRow* field;   // the field table's row this one stands beside
};

// clang-format off
inline constexpr CliField kCliFields[] = {
    {"sun-position", "sun_position", "radians", &kFieldTable[0]},
    {"sun-elevation", "sun_elevation", "radians", &kFieldTable[1]},
    {"panorama-file", "panorama_file", nullptr, &kFieldTable[2]},
    {"start-position", "start_position", "value", &kFieldTable[3]},
    {"sizing-factor", "sizing_factor", "value", &kFieldTable[4]},
};
// clang-format on

static_assert(std::size(kCliFields) == kFieldCount, "a row for each field");
static_assert(
    [] {
        for (int i = 0; i < kFieldCount; ++i) {
            if (kCliFields[i].field != &kFieldTable[i]) {
                return false;
            }
        }
        return true;
    }(),
    "the rows in the field table's order");
