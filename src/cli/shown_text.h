// Paths and the name field as vistaro-cli's output shows them, on every system.
#pragma once

#include <string>

// The path as plain output shows it, in the console's encoding: a tab, newline or backslash
// as \t, \n or \\, and a control character or anything the console cannot show as \xHH of
// its bytes, so that no crafted name reaches the terminal as an escape sequence.
std::string shown_path(const std::string& path);

// The same for the name field's bytes, which are in the window's code page.
std::string shown_name(const std::string& name_bytes);

// The path as UTF-8; false for a path that is not valid UTF-8 (the caller then also gives its
// bytes).
bool path_in_utf8(const std::string& path, std::string* utf8);
