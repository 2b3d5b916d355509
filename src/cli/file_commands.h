// The two commands that work on files, each over all the files named.
#pragma once

#include "cli/cli_console.h"
#include "cli/command_line.h"

// Shows each file's fields. Returns kExitFileFailed when any file failed, else kExitSuccess.
int show_files(const CommandLine& line, const Console& console);

// Writes the checked edits into each file. Returns kExitFileFailed when any file failed.
int set_files(const CommandLine& line, const FieldEdits& edits, const Console& console);
