// Texts of the command-line tool on Windows: arguments and paths arrive as UTF-16 and are kept
// as UTF-8; the name field is in the ANSI code page, as the window's "A" functions use it.
#include "platform/cli_text.h"

#include <windows.h>

#include <cstdio>

#include "platform/windows/wide_text.h"
#include "text/utf8.h"

namespace {

bool single_byte_code_page() {
    CPINFO info;
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}

// The bytes of one character in the ANSI code page, with no best-fit stand-in; false when the
// code page has none.
bool ansi_bytes(const wchar_t* character, int length, std::string* bytes) {
    char buffer[8];
    BOOL used_default = FALSE;
    const int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, character, length, buffer,
                                            sizeof buffer, nullptr, &used_default);
    if (written <= 0 || used_default) {
        return false;
    }
    bytes->append(buffer, static_cast<std::size_t>(written));
    return true;
}

std::vector<TextCharacter> utf8_characters(const std::string& text) {
    std::vector<TextCharacter> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = utf8_sequence(text, at);
        if (length == 0) {
            characters.push_back({0, text.substr(at, 1), false});
            ++at;
            continue;
        }
        characters.push_back({utf8_code_point(text, at, length), text.substr(at, length), true});
        at += length;
    }
    return characters;
}

}  // namespace

std::vector<TextCharacter> path_characters(const std::string& path) {
    return utf8_characters(path);
}

std::vector<TextCharacter> name_characters(const std::string& name_bytes) {
    if (!single_byte_code_page()) {
        // A byte alone may be no character here: the name is escaped as UTF-8 instead.
        return utf8_characters(name_in_utf8(name_bytes));
    }
    // Byte by byte, so that a control is escaped as the byte the file holds.
    std::vector<TextCharacter> characters;
    for (const char byte : name_bytes) {
        wchar_t character = 0;
        MultiByteToWideChar(CP_ACP, 0, &byte, 1, &character, 1);
        characters.push_back({static_cast<char32_t>(character), std::string(1, byte), true});
    }
    return characters;
}

// The console is written in UTF-16, converted from UTF-8, and shows every character.
bool append_console_character(std::string* out, char32_t character) {
    append_utf8(out, character);
    return true;
}

std::string name_in_utf8(const std::string& name_bytes) {
    return utf8_of(wide_of(CP_ACP, name_bytes));
}

bool name_from_argument(const std::string& argument, std::string* bytes, std::string* problem) {
    bytes->clear();
    if (GetACP() == CP_UTF8) {
        *bytes = argument;  // every character has its bytes
        return true;
    }
    const std::wstring wide = wide_of(CP_UTF8, argument);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size();
        const int length = pair ? 2 : 1;
        if (!ansi_bytes(wide.data() + i, length, bytes)) {
            const char32_t code =
                pair ? 0x10000 + ((wide[i] - 0xD800) << 10) + (wide[i + 1] - 0xDC00) : wide[i];
            char text[64];
            std::snprintf(text, sizeof text, "U+%04X cannot be stored in code page %u",
                          static_cast<unsigned>(code), GetACP());
            *problem = text;
            return false;
        }
        i += static_cast<std::size_t>(length - 1);
    }
    return true;
}
