// UTF-8 read and written byte by byte, the same on every system.
#pragma once

#include <cstddef>
#include <string>

// Length of the valid UTF-8 sequence at `at` (no overlong forms, no surrogates, nothing past
// U+10FFFF), or 0 when none starts there.
std::size_t utf8_sequence(const std::string& text, std::size_t at);

// The code point of the valid sequence of `length` bytes at `at`.
char32_t utf8_code_point(const std::string& text, std::size_t at, std::size_t length);

void append_utf8(std::string* out, char32_t character);

// The text with each byte that is not part of valid UTF-8 replaced by U+FFFD; false when any
// was.
bool valid_utf8(const std::string& text, std::string* utf8);
