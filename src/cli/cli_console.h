// Where vistaro-cli's output goes, and the exit statuses it ends with.
#pragma once

#include <functional>
#include <string>

// Text already in the console's encoding.
struct Console {
    std::function<void(const std::string&)> out;
    std::function<void(const std::string&)> err;
};

constexpr int kExitSuccess = 0;
constexpr int kExitFileFailed = 1;  // some file could not be shown or written
constexpr int kExitUsage = 2;       // bad usage, a bad value or an unusable REF: no FILE was opened
