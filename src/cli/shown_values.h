// One file's five values as `show` prints them: a plain line or a JSON object.
#pragma once

#include <string>

#include "cli/wlp_fields.h"

// "FILE\tsun position\tsun elevation\tname\tstart position\tsizing factor\n", each escaped.
std::string plain_line(const std::string& path, const WlpFieldBytes& fields);

// One JSON object and a newline.
std::string json_line(const std::string& path, const WlpFieldBytes& fields);

// {"file": ..., "error": ...} and a newline, for a file that could not be shown.
std::string json_error_line(const std::string& path, const std::string& error);
