// vistaro-cli from its arguments to its exit status, on any system.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Where the tool's output goes: text already in the console's encoding.
struct Console {
    std::function<void(const std::string&)> out;
    std::function<void(const std::string&)> err;
};

constexpr int kExitSuccess = 0;
constexpr int kExitFileFailed = 1;  // some file could not be shown or written
constexpr int kExitUsage = 2;       // bad usage or a bad value: no file was opened

// Runs the command the arguments (those after the program's name) give.
int run_cli(const std::vector<std::string>& arguments, const Console& console);
