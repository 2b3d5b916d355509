// The process of vistaro-cli. Each system's main decodes the arguments, sets the locale and
// calls vistaro_cli_main, which the tool defines; the tool writes through the console calls
// each system defines.
#pragma once

#include <string>
#include <vector>

// vistaro-cli itself: runs the arguments that follow the program's name (UTF-8 where the system
// gives them wide, as they came elsewhere) and returns the exit status.
int vistaro_cli_main(const std::vector<std::string>& arguments);

// Text already in the console's encoding, to standard output and to standard error.
void write_standard_output(const std::string& text);
void write_standard_error(const std::string& text);

// Flushes what is still buffered; false when some of the output could not be written.
bool flush_console_output();
