// What the command-line tool needs from the system to find and open the files named.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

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
