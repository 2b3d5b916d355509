// Texts of the command-line tool in the user's LC_CTYPE; the name field in Windows-1252.
#include "platform/cli_text.h"

#include <langinfo.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "text/utf8.h"
#include "text/windows_1252.h"

namespace {

// ANSI_X3.4-1968 is the codeset name glibc's nl_langinfo gives for the C and POSIX locales, where
// no byte above 0x7F decodes.
bool locale_is_ascii() {
    return std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0;
}

// glibc's UTF-8 still reads the longer forms past U+10FFFF that UTF-8 gave up: no character
// has them.
bool is_character(wchar_t wide) {
    const auto code = static_cast<unsigned long>(wide);
    // Surrogates U+D800 to U+DFFF are halves of UTF-16 pairs, not characters, so they are refused
    // along with the long forms.
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

}  // namespace

// Decodes the path in the current LC_CTYPE and keeps the bytes each character took, so an escape
// can show exactly what the path held.
std::vector<TextCharacter> path_characters(const std::string& path) {
    std::vector<TextCharacter> characters;
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < path.size()) {
        wchar_t wide = 0;
        const std::size_t length = std::mbrtowc(&wide, path.data() + at, path.size() - at, &state);
        // Invalid (-1), cut off at the end (-2) or NUL (0): that one byte stays undecoded, the
        // shift state restarts, and decoding goes on at the next byte, so under UTF-8 "a\xC3"
        // gives 'a' then an undecoded 0xC3.
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) ||
            length == 0) {
            characters.push_back({0, path.substr(at, 1), false});
            state = std::mbstate_t{};
            ++at;
            continue;
        }
        characters.push_back({static_cast<char32_t>(wide), path.substr(at, length), true});
        at += length;
    }
    return characters;
}

std::vector<TextCharacter> name_characters(const std::string& name_bytes) {
    std::vector<TextCharacter> characters;
    for (const char byte : name_bytes) {
        characters.push_back(
            {windows_1252_character(static_cast<unsigned char>(byte)), std::string(1, byte), true});
    }
    return characters;
}

bool append_console_character(std::string* out, char32_t character) {
    const wchar_t wide = static_cast<wchar_t>(character);
    // iswprint follows LC_CTYPE; refusing controls and unprintable characters here lets the caller
    // escape them instead.
    if (!std::iswprint(static_cast<wint_t>(wide))) {
        return false;
    }
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(encoded, wide, &state);
    if (length == static_cast<std::size_t>(-1)) {
        return false;
    }
    out->append(encoded, length);
    return true;
}

std::string name_in_utf8(const std::string& name_bytes) {
    std::string out;
    for (const char byte : name_bytes) {
        append_utf8(&out, windows_1252_character(static_cast<unsigned char>(byte)));
    }
    return out;
}

// Each character read in LC_CTYPE becomes its Windows-1252 byte; the first one that fails stops
// the loop and leaves the bytes so far in *bytes.
bool name_from_argument(const std::string& argument, std::string* bytes, std::string* problem) {
    bytes->clear();
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < argument.size()) {
        const auto first = static_cast<unsigned char>(argument[at]);
        // Checked only at a non-ASCII byte, so a plain ASCII name still passes under the C locale.
        if (first >= 0x80 && locale_is_ascii()) {
            *problem =
                "the name is not ASCII and the locale is C; set LC_ALL or LC_CTYPE to the "
                "locale the name is written in, such as C.UTF-8";
            return false;
        }
        wchar_t wide = 0;
        const std::size_t length =
            std::mbrtowc(&wide, argument.data() + at, argument.size() - at, &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) ||
            length == 0 || !is_character(wide)) {
            *problem = std::string("the name is not valid ") + nl_langinfo(CODESET);
            return false;
        }
        unsigned char byte = 0;
        if (!windows_1252_byte(static_cast<char32_t>(wide), &byte) || byte == 0) {
            // For example U+0100 has no Windows-1252 byte and gives "U+0100 cannot be stored in
            // Windows-1252"; %04X pads shorter codes to four digits.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(wide));
            *problem = std::string(code) + " cannot be stored in Windows-1252";
            return false;
        }
        bytes->push_back(static_cast<char>(byte));
        at += length;
    }
    return true;
}
