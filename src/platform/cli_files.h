// What the command-line tool needs from the system to find and open the files named.
#pragma once

#include <string>
#include <vector>

// Adds the files a FILE argument names: itself where the shell has expanded wildcards already;
// where it has not (cmd.exe), each match of its * and ?, or itself when nothing matches.
void add_file_argument(const std::string& argument, std::vector<std::string>* files);

// Opens a parameter file for reading or for update. Never waits on a FIFO or a device:
// anything but a regular file is refused. The descriptor, or -1 with the system's reason.
int open_wlp_file(const std::string& path, bool for_update, std::string* reason);

void close_wlp_file(int descriptor);

// The system's words for an error number.
std::string system_reason(int error);
