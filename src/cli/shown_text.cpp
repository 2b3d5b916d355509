/*
 * Turns paths and name bytes into the escaped text that plain output prints. Text made only of
 * printable ASCII, with no backslash, passes through unchanged. Anything else is split into
 * characters by the platform's decoders, and each character is escaped by its escape_of class or
 * by whether the console can show it.
 */
#include "cli/shown_text.h"

#include <vector>

#include "cli/escapes.h"
#include "platform/cli_text.h"
#include "text/utf8.h"

namespace {

std::string shown(const std::vector<TextCharacter>& characters) {
    std::string out;
    for (const TextCharacter& c : characters) {
        // A character that could not be decoded is always shown as byte escapes.
        switch (c.decoded ? escape_of(c.character) : OutputEscape::kBytes) {
            case OutputEscape::kShort:
                append_short_escape(&out, c.character);
                break;
            case OutputEscape::kBytes:
                append_byte_escapes(&out, c.bytes.data(), c.bytes.size());
                break;
            case OutputEscape::kNone:
                // When the console cannot show the character, its bytes are escaped instead.
                if (!append_console_character(&out, c.character)) {
                    append_byte_escapes(&out, c.bytes.data(), c.bytes.size());
                }
                break;
        }
    }
    return out;
}

// Printable ASCII but the backslash is itself in every console's character set and needs no
// escape: most paths, and every number, need no decoding.
bool shown_as_it_is(const std::string& text) {
    for (const char byte : text) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; either
        // way, non-ASCII text goes through decoding.
        if (byte < 0x20 || byte > 0x7E || byte == '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string shown_path(const std::string& path) {
    return shown_as_it_is(path) ? path : shown(path_characters(path));
}

std::string shown_name(const std::string& name_bytes) {
    return shown_as_it_is(name_bytes) ? name_bytes : shown(name_characters(name_bytes));
}

bool path_in_utf8(const std::string& path, std::string* utf8) {
    return valid_utf8(path, utf8);
}
