/*
 * Classifies a code point for plain output and appends its escape in one of two forms, the same on
 * every system.
 */
#include "cli/escapes.h"

OutputEscape escape_of(char32_t character) {
    if (character == U'\t' || character == U'\n' || character == U'\\') {
        return OutputEscape::kShort;
    }
    // This covers C0 controls other than tab and newline, DEL, and C1 controls 0x80–0x9F; for
    // example, U+001B becomes \x1b.
    if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) {
        return OutputEscape::kBytes;
    }
    return OutputEscape::kNone;
}

void append_short_escape(std::string* out, char32_t character) {
    out->push_back('\\');
    out->push_back(character == U'\t' ? 't' : character == U'\n' ? 'n' : '\\');
}

void append_byte_escapes(std::string* out, const char* bytes, std::size_t count) {
    static const char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out->append("\\x");
        // Each byte gives the high nibble and then the low one; byte 0xC2 gives "\xc2".
        out->push_back(kHex[byte >> 4]);
        out->push_back(kHex[byte & 0xF]);
    }
}
