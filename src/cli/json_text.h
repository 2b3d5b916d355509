// Pieces of the JSON that `show --json` writes.
#pragma once

#include <cstddef>
#include <string>

// A JSON string of UTF-8 text, quoted; controls (C0, DEL, C1) as \u00XX so none reaches a
// terminal raw.
std::string json_string(const std::string& utf8);

// Lower-case hex of the bytes, in their order.
std::string hex_of(const unsigned char* bytes, std::size_t count);

// The shortest decimal that reads back as the same single; null for NaN and infinities.
std::string json_number(float value);
