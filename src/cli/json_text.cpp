/*
 * Builds the pieces of `show --json`: quoted strings with control characters escaped, lower-case
 * hex of bytes, and float numbers.
 */
#include "cli/json_text.h"

#include <charconv>
#include <cmath>

namespace {

const char kHex[] = "0123456789abcdef";

void append_unicode_escape(std::string* out, unsigned code) {
    out->append("\\u00");
    out->push_back(kHex[(code >> 4) & 0xF]);
    out->push_back(kHex[code & 0xF]);
}

}  // namespace

std::string json_string(const std::string& utf8) {
    std::string out = "\"";
    // Works byte by byte: bytes from 0x80 up are copied as they are, except for the C1 pair.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (byte == '"' || byte == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(byte));
        } else if (byte == '\n') {
            out.append("\\n");
        } else if (byte == '\t') {
            out.append("\\t");
        } else if (byte < 0x20 || byte == 0x7F) {
            append_unicode_escape(&out, byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            append_unicode_escape(&out, next);  // a C1 control, U+0080..U+009F
            ++i;
        } else {
            out.push_back(static_cast<char>(byte));
        }
    }
    out.push_back('"');
    return out;
}

std::string hex_of(const unsigned char* bytes, std::size_t count) {
    std::string out;
    out.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0xF]);
    }
    return out;
}

std::string json_number(float value) {
    // JSON has no literal for NaN or infinity.
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[64];
    // std::to_chars with no format gives the shortest text that reads back as the same float, and
    // 64 characters is ample.
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
