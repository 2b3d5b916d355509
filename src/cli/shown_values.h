// One file's fields as `show` prints them: a plain line or a JSON object.
#pragma once

#include <string>

#include "paramfile/field_table.h"

// "FILE\tsun position\tsun elevation\tname\tstart position\tsizing factor\n": the file, then
// each field's text as the window shows it, in table order, each escaped.
std::string plain_line(const std::string& path, const FieldBytes& fields);

// One JSON object and a newline.
std::string json_line(const std::string& path, const FieldBytes& fields);

// {"file": ..., "error": ...} and a newline, for a file that could not be shown.
std::string json_error_line(const std::string& path, const std::string& error);
