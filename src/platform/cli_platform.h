// What the command-line tool needs from the system: reading names typed in the user's
// character set, showing texts as the console can, and opening the files named.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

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

// Adds the files a FILE argument names: itself where the shell has expanded wildcards already;
// where it has not (cmd.exe), each match of its * and ?, or itself when nothing matches.
void add_file_argument(const std::string& argument, std::vector<std::string>* files);

// Opens a parameter file unbuffered, for reading or for update. Never waits on a FIFO or a
// device: anything but a regular file is refused. Null with the system's reason on failure.
std::FILE* open_wlp_file(const std::string& path, bool for_update, std::string* reason);

// Writes the bytes at the offset through the file's descriptor, past the stream's buffer, so
// that a failed write leaves nothing pending to land later somewhere else. False with errno's
// value in *error.
bool write_file_bytes(std::FILE* stream, long offset, const unsigned char* bytes,
                      std::size_t length, int* error);

// The system's words for an error number.
std::string system_reason(int error);
