#include "cli/escapes.h"

#include "text/utf8.h"

OutputEscape escape_of(char32_t character) {
    if (character == U'\t' || character == U'\n' || character == U'\\') {
        return OutputEscape::kShort;
    }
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
        out->push_back(kHex[byte >> 4]);
        out->push_back(kHex[byte & 0xF]);
    }
}

std::string escaped_utf8(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = utf8_sequence(text, at);
        if (length == 0) {
            append_byte_escapes(&out, text.data() + at, 1);
            ++at;
            continue;
        }
        const char32_t character = utf8_code_point(text, at, length);
        switch (escape_of(character)) {
            case OutputEscape::kShort:
                append_short_escape(&out, character);
                break;
            case OutputEscape::kBytes:
                append_byte_escapes(&out, text.data() + at, length);
                break;
            case OutputEscape::kNone:
                out.append(text, at, length);
                break;
        }
        at += length;
    }
    return out;
}
