// The command line of vistaro-cli, taken apart.
#pragma once

#include <string>
#include <vector>

#include "cli/field_edits.h"

enum class Command { kHelp, kVersion, kShow, kSet, kCopy };

struct CommandLine {
    Command command;
    bool json;                 // show
    bool dry_run;              // set, copy
    bool quiet;                // set, copy
    FieldArguments fields;     // set: the option texts, null where not given
    const char* reference;     // copy: the file --from names
    const char* field_list;    // copy: the text of --fields
    bool copied[kFieldCount];  // copy: the fields --fields names
    std::vector<std::string> files;
};

// Parses the arguments after the program's name. False with what is wrong in *usage_error.
// The option texts point into `arguments`, which must outlive the result.
bool parse_command_line(const std::vector<std::string>& arguments, CommandLine* line,
                        std::string* usage_error);
