// vistaro-cli from its arguments to its exit status, on any system.
#pragma once

#include <string>
#include <vector>

#include "cli/cli_console.h"

// Runs the command the arguments (those after the program's name) give.
int run_cli(const std::vector<std::string>& arguments, const Console& console);
