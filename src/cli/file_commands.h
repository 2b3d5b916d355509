// The commands that work on files, each over all the files named.
#pragma once

#include "cli/cli_console.h"
#include "cli/command_line.h"

// Shows each file's fields. Returns kExitFileFailed when any file failed, else kExitSuccess.
int show_files(const CommandLine& line, const Console& console);

// Writes the checked edits into each file. Returns kExitFileFailed when any file failed.
int set_files(const CommandLine& line, const FieldEdits& edits, const Console& console);

// Writes the fields --fields names into each file as the --from file holds them, byte for byte.
// That file is read once, before any other is opened; when it cannot be used, or a named field
// holds a value the window would refuse to write back as it shows it, says so and returns
// kExitUsage. A file that is that file itself is left as it is and counts as done.
int copy_files(const CommandLine& line, const Console& console);
