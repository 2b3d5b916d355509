// What the command-line tool needs from the system to read and show texts: paths, arguments and
// the name field decoded from the system's character sets, and which characters its console
// shows. The escapes themselves are the tool's, the same on every system.
#pragma once

#include <string>
#include <vector>

// One character of a text, with the bytes an escape shows for it: those that stood for it. When
// not `decoded`, one byte that stands for no character.
struct TextCharacter {
    char32_t character;
    std::string bytes;
    bool decoded;
};

// The characters of a path, as the system reads file names.
std::vector<TextCharacter> path_characters(const std::string& path);

// The characters of the name field's bytes, which are in the window's code page.
std::vector<TextCharacter> name_characters(const std::string& name_bytes);

// Appends the character in the console's encoding; false, appending nothing, when the console
// cannot show it.
bool append_console_character(std::string* out, char32_t character);

// The name field's bytes as UTF-8.
std::string name_in_utf8(const std::string& name_bytes);

// The bytes the name field takes for a name typed in the user's character set. False, with
// what is wrong in *problem, when a character cannot be read or the code page cannot hold it.
bool name_from_argument(const std::string& argument, std::string* bytes, std::string* problem);
