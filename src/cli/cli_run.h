// vistaro-cli from its arguments to its exit status, on any system.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/cli_console.h"

// Runs the command the arguments (those after the program's name) give.
int run_cli(const std::vector<std::string>& arguments, const Console& console);

// The same, then `flush_output`, which says whether all the output was written. When it was
// not, says so on the console's err, and a run that succeeded fails: a script must not take a
// cut listing for a whole one.
int run_cli_process(const std::vector<std::string>& arguments, const Console& console,
                    const std::function<bool()>& flush_output);
