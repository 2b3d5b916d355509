// Readers of what vistaro-cli prints, written apart from the tool so that they can judge it:
// strict UTF-8, what a terminal may be handed, the plain output's escapes read back, and a
// small JSON reader.
#pragma once

#include <string>
#include <vector>

// The code points of the text; false when it is not strict UTF-8 (an overlong form, a
// surrogate, a code point past U+10FFFF, a stray or missing continuation byte).
bool decode_strict_utf8(const std::string& text, std::u32string* code_points);

// False, saying why, when the text holds a control character other than tab and newline, DEL
// or a C1 control, or is not strict UTF-8 (`utf8`) or ASCII (not `utf8`).
bool safe_for_terminal(const std::string& text, bool utf8, std::string* problem);

// The bytes a plain column stands for: \t, \n, \\ and \xHH read back, every other byte as it
// is. False for any other backslash.
bool read_plain_escapes(const std::string& shown, std::string* bytes);

// The name column's bytes: each escape's byte, and each other character's byte in
// Windows-1252. False for any other backslash, or a character the code page has no byte for.
bool read_shown_name(const std::string& shown, std::string* bytes);

// A JSON value: strings decoded to UTF-8, numbers kept as their text.
struct Json {
    enum class Kind { kNull, kFalse, kTrue, kNumber, kString, kArray, kObject };
    Kind kind = Kind::kNull;
    std::string text;               // a string's UTF-8, a number's literal
    std::vector<std::string> keys;  // an object's, in order, beside its values
    std::vector<Json> values;       // an object's or an array's
};

// Reads one JSON value, with optional white space around it, by RFC 8259; an escaped lone
// surrogate is refused too. False, saying why, when the text is anything else.
bool parse_json(const std::string& text, Json* value, std::string* problem);

// The member of an object, or null.
const Json* json_member(const Json& object, const std::string& key);
