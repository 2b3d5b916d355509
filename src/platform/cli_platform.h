// What the command-line tool needs from the system to read and show texts: names typed in the
// user's character set, and texts shown as the console can.
#pragma once

#include <string>

// The path as plain output shows it, in the console's encoding: a tab, newline or backslash
// as \t, \n or \\, and a control character or anything the console cannot show as \xHH of
// its bytes, so that no crafted name reaches the terminal as an escape sequence.
std::string shown_path(const std::string& path);

// The same for the name field's bytes, which are in the window's code page.
std::string shown_name(const std::string& name_bytes);

// The path, and the name field's bytes, as UTF-8; false for a path that is not valid text
// (the caller then also gives its bytes).
bool path_in_utf8(const std::string& path, std::string* utf8);
std::string name_in_utf8(const std::string& name_bytes);

// The bytes the name field takes for a name typed in the user's character set. False, with
// what is wrong in *problem, when a character cannot be read or the code page cannot hold it.
bool name_from_argument(const std::string& argument, std::string* bytes, std::string* problem);
