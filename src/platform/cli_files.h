// What the command-line tool needs from the system to find and open the files named.
#pragma once

#include <string>
#include <vector>

// Adds the files a FILE argument names: itself where the shell has expanded wildcards already;
// where it has not (cmd.exe), each match of its * and ?, or itself when nothing matches.
void add_file_argument(const std::string& argument, std::vector<std::string>* files);

// Opens a file for reading or for update without waiting: opening a FIFO does not wait for a
// writer. The descriptor, or -1 with errno set.
int open_file(const std::string& path, bool for_update);

enum class FileKind { kRegular, kDirectory, kOther };

// What the open file is; false, with errno set, when the system cannot say.
bool file_kind(int descriptor, FileKind* kind);

void close_file(int descriptor);

// True when `path` leads to the file open as `descriptor`: the same file under another name, a
// hard link or a symbolic link included. False when it does not, or cannot be looked at.
bool names_open_file(const std::string& path, int descriptor);

// The system's words for an error number.
std::string system_reason(int error);
