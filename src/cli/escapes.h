// The escapes of plain output, the same on every system.
#pragma once

#include <cstddef>
#include <string>

enum class OutputEscape {
    kNone,   // shown as itself, if the console can
    kShort,  // a backslash and a letter, or two backslashes
    kBytes,  // \xHH of each byte that encodes it
};

// Tab, newline and backslash get a short escape; the C0 and C1 controls and DEL their bytes.
OutputEscape escape_of(char32_t character);

void append_short_escape(std::string* out, char32_t character);
void append_byte_escapes(std::string* out, const char* bytes, std::size_t count);
