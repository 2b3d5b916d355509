/*
 * Judges vistaro-cli's printed output without using the tool's own code: a strict UTF-8 decoder, a
 * test of what may reach a terminal, two readers that turn the plain output's escapes back into
 * bytes, and a small recursive-descent JSON reader. Both escape readers use read_escape, and
 * read_shown_name also runs decode_strict_utf8 on each character before mapping it to a
 * Windows-1252 byte. JsonReader walks one cursor through the text and keeps only the first problem
 * it meets. parse_json wraps it, and json_member looks up a key in the object it builds.
 */
#include "cli_output_checks.h"

#include <cstdio>

#include "text/windows_1252.h"

namespace {

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned hex_value(char c) {
    // Only valid after is_hex; OR-ing 0x20 folds 'A'..'F' onto 'a'..'f', so 'B' (0x42) becomes 'b'
    // and gives 11.
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// Reads the escape at `at` (a backslash) into *byte; false when it is none of the four.
bool read_escape(const std::string& shown, std::size_t* at, unsigned char* byte) {
    // The count includes the backslash itself, so the one-letter escapes need 2 and \xHH needs 4;
    // "\x4" at the end of the text leaves 3 and is refused.
    const std::size_t left = shown.size() - *at;
    if (left >= 2 && (shown[*at + 1] == 't' || shown[*at + 1] == 'n' || shown[*at + 1] == '\\')) {
        *byte = shown[*at + 1] == 't' ? '\t' : shown[*at + 1] == 'n' ? '\n' : '\\';
        *at += 2;
        return true;
    }
    // Both digits must be hex: "\x41" gives 4 << 4 | 1 = 0x41 and moves past all four characters.
    if (left >= 4 && shown[*at + 1] == 'x' && is_hex(shown[*at + 2]) && is_hex(shown[*at + 3])) {
        *byte =
            static_cast<unsigned char>(hex_value(shown[*at + 2]) << 4 | hex_value(shown[*at + 3]));
        *at += 4;
        return true;
    }
    return false;
}

std::string code_name(char32_t code) {
    char text[16];
    // At least four hex digits, so 0x1B prints as U+001B and 0x9F as U+009F.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

class JsonReader {
  public:
    explicit JsonReader(const std::string& text) : text_(text) {}

    bool read_whole(Json* value) {
        skip_space();
        if (!read_value(value, 0)) {
            return false;
        }
        skip_space();
        // fail returns false, so anything but white space after the value refuses the whole text.
        return at_ == text_.size() || fail("text after the value");
    }

    const std::string& problem() const { return problem_; }

  private:
    bool fail(const std::string& what) {
        // Only the first problem is kept. An outer caller such as read_object may call fail again
        // after an inner failure, and that must not hide the real cause.
        if (problem_.empty()) {
            problem_ = what + " at " + std::to_string(at_);
        }
        return false;
    }

    void skip_space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool take_word(const char* word) {
        const std::string w = word;
        if (text_.compare(at_, w.size(), w) == 0) {
            at_ += w.size();
            return true;
        }
        return false;
    }

    bool read_value(Json* value, int depth) {
        // Deeper nesting is refused before recursing, so hostile input cannot grow the stack
        // without bound.
        if (depth > 16) {
            return fail("nesting too deep");
        }
        *value = Json{};
        if (at_ >= text_.size()) {
            return fail("no value");
        }
        const char c = text_[at_];
        if (c == '{') {
            return read_object(value, depth);
        }
        if (c == '[') {
            return read_array(value, depth);
        }
        if (c == '"') {
            value->kind = Json::Kind::kString;
            return read_string(&value->text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            value->kind = Json::Kind::kNumber;
            return read_number(&value->text);
        }
        // The kind is guessed from the first character. A word other than the three still ends in
        // fail, so a wrong guess is never returned as success.
        value->kind = c == 'n'   ? Json::Kind::kNull
                      : c == 't' ? Json::Kind::kTrue
                                 : Json::Kind::kFalse;
        return take_word("null") || take_word("true") || take_word("false") || fail("no value");
    }

    bool read_object(Json* value, int depth) {
        value->kind = Json::Kind::kObject;
        // Steps over the opening brace; read_array does the same with the bracket.
        ++at_;
        skip_space();
        if (take('}')) {
            return true;
        }
        while (true) {
            skip_space();
            std::string key;
            // The quote is checked here because read_string skips its first character without
            // looking at it.
            if (at_ >= text_.size() || text_[at_] != '"' || !read_string(&key)) {
                return fail("no key");
            }
            skip_space();
            if (!take(':')) {
                return fail("no colon");
            }
            skip_space();
            Json member;
            if (!read_value(&member, depth + 1)) {
                return false;
            }
            // Keys and values grow together, so keys[i] names values[i]; a repeated key is kept
            // twice, and json_member finds the first.
            value->keys.push_back(key);
            value->values.push_back(member);
            skip_space();
            if (take('}')) {
                return true;
            }
            if (!take(',')) {
                return fail("no comma or brace");
            }
        }
    }

    bool read_array(Json* value, int depth) {
        value->kind = Json::Kind::kArray;
        ++at_;
        skip_space();
        if (take(']')) {
            return true;
        }
        while (true) {
            skip_space();
            Json item;
            if (!read_value(&item, depth + 1)) {
                return false;
            }
            value->values.push_back(item);
            skip_space();
            if (take(']')) {
                return true;
            }
            if (!take(',')) {
                return fail("no comma or bracket");
            }
        }
    }

    bool read_hex4(unsigned* code) {
        // The length is checked before any digit is read, so a short escape at the end of the text
        // never reads past it.
        if (at_ + 4 > text_.size()) {
            return fail("short \\u escape");
        }
        *code = 0;
        for (int i = 0; i < 4; ++i) {
            if (!is_hex(text_[at_ + i])) {
                return fail("bad \\u escape");
            }
            *code = *code << 4 | hex_value(text_[at_ + i]);
        }
        at_ += 4;
        return true;
    }

    // Raw bytes are taken as they are: the caller checks the whole text's UTF-8 first.
    bool read_string(std::string* out) {
        ++at_;
        out->clear();
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return fail("raw control character in a string");
            }
            if (c != '\\') {
                out->push_back(static_cast<char>(c));
                continue;
            }
            if (at_ >= text_.size()) {
                // A backslash as the last byte leaves the loop and is reported as an unterminated
                // string.
                break;
            }
            const char e = text_[at_++];
            // The two strings are parallel: the escape letter at index i stands for the byte at
            // index i of meaning.
            const char* simple = "\"\\/bfnrt";
            const char* meaning = "\"\\/\b\f\n\r\t";
            bool found = false;
            for (int i = 0; simple[i] != '\0'; ++i) {
                if (e == simple[i]) {
                    out->push_back(meaning[i]);
                    found = true;
                }
            }
            if (found) {
                continue;
            }
            if (e != 'u') {
                return fail("bad escape");
            }
            unsigned code = 0;
            if (!read_hex4(&code)) {
                return false;
            }
            // A low surrogate may only follow a high one; the pair is handled in the next branch.
            if (code >= 0xDC00 && code <= 0xDFFF) {
                return fail("lone low surrogate");
            }
            if (code >= 0xD800 && code <= 0xDBFF) {
                unsigned low = 0;
                if (!take_word("\\u") || !read_hex4(&low) || low < 0xDC00 || low > 0xDFFF) {
                    return fail("lone high surrogate");
                }
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            append_code_point(out, code);
        }
        return fail("unterminated string");
    }

    static void append_code_point(std::string* out, unsigned code) {
        // Writes the shortest UTF-8 form; 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
        if (code < 0x80) {
            out->push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out->push_back(static_cast<char>(0xC0 | code >> 6));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out->push_back(static_cast<char>(0xE0 | code >> 12));
            out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out->push_back(static_cast<char>(0xF0 | code >> 18));
            out->push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    bool digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            ++at_;
        }
        return at_ > start;
    }

    bool read_number(std::string* out) {
        const std::size_t start = at_;
        take('-');
        // A leading 0 takes no more digits, so in "01" the 1 is left over and the caller refuses
        // it as a missing comma or as text after the value.
        if (!take('0') && !digits()) {
            return fail("bad number");
        }
        if (take('.') && !digits()) {
            return fail("no digits after the point");
        }
        if (take('e') || take('E')) {
            if (!take('+')) {
                take('-');
            }
            if (!digits()) {
                return fail("no digits in the exponent");
            }
        }
        *out = text_.substr(start, at_ - start);
        return true;
    }

    const std::string& text_;
    std::size_t at_ = 0;
    std::string problem_;
};

}  // namespace

bool decode_strict_utf8(const std::string& text, std::u32string* code_points) {
    code_points->clear();
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the sequence length; a continuation byte (0x80 to 0xBF) or a byte
        // from 0xF8 up gives 0 and is refused.
        const int length = lead < 0x80         ? 1
                           : lead >> 5 == 0x6  ? 2
                           : lead >> 4 == 0xE  ? 3
                           : lead >> 3 == 0x1E ? 4
                                               : 0;
        if (length == 0 || at + length > text.size()) {
            return false;
        }
        // Keeps the lead byte's payload bits: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if (next >> 6 != 0x2) {
                return false;
            }
            code = code << 6 | (next & 0x3F);
        }
        const char32_t shortest = length == 1   ? 0
                                  : length == 2 ? 0x80
                                  : length == 3 ? 0x800
                                                : 0x10000;
        // Refuses overlong forms, surrogates and anything past U+10FFFF; C0 80 decodes to 0, which
        // is below 0x80.
        if (code < shortest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        code_points->push_back(code);
        at += length;
    }
    return true;
}

bool safe_for_terminal(const std::string& text, bool utf8, std::string* problem) {
    std::u32string codes;
    if (utf8) {
        if (!decode_strict_utf8(text, &codes)) {
            *problem = "not strict UTF-8";
            return false;
        }
    } else {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80) {
                *problem = "a byte past ASCII";
                return false;
            }
            codes.push_back(byte);
        }
    }
    for (const char32_t code : codes) {
        // Only tab and newline pass among C0 controls; DEL and C1 (0x7F to 0x9F) fail too, though
        // C1 codes can only come from UTF-8 text because bytes from 0x80 up were refused above.
        if ((code < 0x20 && code != '\t' && code != '\n') || (code >= 0x7F && code <= 0x9F)) {
            *problem = "the control character " + code_name(code);
            return false;
        }
    }
    return true;
}

bool read_plain_escapes(const std::string& shown, std::string* bytes) {
    bytes->clear();
    std::size_t at = 0;
    while (at < shown.size()) {
        unsigned char byte = 0;
        if (shown[at] != '\\') {
            // Any byte that is not a backslash, including one past ASCII, is taken as it is.
            bytes->push_back(shown[at++]);
        } else if (read_escape(shown, &at, &byte)) {
            bytes->push_back(static_cast<char>(byte));
        } else {
            return false;
        }
    }
    return true;
}

bool read_shown_name(const std::string& shown, std::string* bytes) {
    bytes->clear();
    std::size_t at = 0;
    while (at < shown.size()) {
        unsigned char byte = 0;
        if (shown[at] == '\\') {
            if (!read_escape(shown, &at, &byte)) {
                return false;
            }
            bytes->push_back(static_cast<char>(byte));
            continue;
        }
        // One character: its lead byte says how long it is.
        const auto lead = static_cast<unsigned char>(shown[at]);
        // A stray continuation byte counts as length 1, and a sequence cut short by the end of the
        // text gives a short substring; decode_strict_utf8 refuses both.
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::u32string code;
        // code[0] exists once decoding succeeds, because the substring is never empty.
        if (!decode_strict_utf8(shown.substr(at, length), &code) ||
            !windows_1252_byte(code[0], &byte)) {
            return false;
        }
        bytes->push_back(static_cast<char>(byte));
        at += length;
    }
    return true;
}

bool parse_json(const std::string& text, Json* value, std::string* problem) {
    JsonReader reader(text);
    if (!reader.read_whole(value)) {
        *problem = reader.problem();
        return false;
    }
    return true;
}

const Json* json_member(const Json& object, const std::string& key) {
    // A linear search that stops at the first match; an array or a scalar has no keys and gives
    // null.
    for (std::size_t i = 0; i < object.keys.size(); ++i) {
        if (object.keys[i] == key) {
            return &object.values[i];
        }
    }
    return nullptr;
}
