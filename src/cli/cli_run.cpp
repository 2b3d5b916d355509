/*
 * Turns vistaro-cli's arguments into an exit status. The command line is parsed first, and a usage
 * error ends the run with status 2. Help and version print here, while show and copy pass to their
 * file commands. For set, every value is checked before set_files runs, so a bad value opens no
 * file. run_cli_process then flushes the output and reports a failed flush.
 */
#include "cli/cli_run.h"

#include "cli/command_line.h"
#include "cli/file_commands.h"

namespace {

// Printed on err after each usage error, and on out ahead of kHelp for --help.
const char kUsage[] =
    "Usage: vistaro-cli show [--json] [--] FILE...\n"
    "       vistaro-cli set [--sun-position DEG] [--sun-elevation DEG] [--panorama-file NAME]\n"
    "                       [--start-position X] [--sizing-factor X] [--dry-run] [--quiet]\n"
    "                       [--] FILE...\n"
    "       vistaro-cli copy --from REF --fields LIST [--dry-run] [--quiet] [--] FILE...\n"
    "       vistaro-cli --help | --version\n";

const char kHelp[] =
    "Shows and sets the five fields of panorama files (.wlp) by the window's rules.\n"
    "\n"
    "  show            each file's values as the window shows them, one line a file:\n"
    "                  file, sun position, sun elevation, panorama file, start position,\n"
    "                  sizing factor, separated by tabs\n"
    "    --json        one JSON object a line, with the radians, values and bytes\n"
    "  set             overwrites only the fields named, in every file\n"
    "    --sun-position DEG     whole degrees, 0 to 360\n"
    "    --sun-elevation DEG    whole degrees, 0 to 90\n"
    "    --panorama-file NAME   1 to 255 characters the file's code page holds\n"
    "    --start-position X     1 to 360\n"
    "    --sizing-factor X      any finite number\n"
    "    --dry-run     prints each file's old and new values and writes nothing\n"
    "    --quiet       prints nothing on success\n"
    "  copy            writes the fields LIST names into every file exactly as REF holds\n"
    "                  them, byte for byte; REF itself is left as it is\n"
    "    --from REF             the reference file, read before any FILE is opened\n"
    "    --fields LIST          comma-separated: sun-position, sun-elevation, panorama-file,\n"
    "                           start-position, sizing-factor; or all\n"
    "    --dry-run, --quiet     as for set\n"
    "\n"
    "Exit status: 0 all files done, 1 some file failed, 2 bad usage, a bad value or an\n"
    "unusable REF (no FILE was opened then).\n"
    "See vistaro-cli(1).\n";

}  // namespace

int run_cli(const std::vector<std::string>& arguments, const Console& console) {
    CommandLine line;
    std::string usage_error;
    // Fails before any file is touched: the message, then the whole usage, then exit status 2.
    if (!parse_command_line(arguments, &line, &usage_error)) {
        console.err("vistaro-cli: " + usage_error + "\n" + kUsage);
        return kExitUsage;
    }
    switch (line.command) {
        case Command::kHelp:
            console.out(std::string(kUsage) + "\n" + kHelp);
            return kExitSuccess;
        case Command::kVersion:
            // VISTARO_VERSION joins the surrounding literals at compile time, so it must itself be
            // a string literal.
            console.out("vistaro-cli " VISTARO_VERSION "\n");
            return kExitSuccess;
        case Command::kShow:
            return show_files(line, console);
        case Command::kCopy:
            return copy_files(line, console);
        // Only set leaves the switch; it goes on to the value check below.
        case Command::kSet:
            break;
    }
    // Every value is checked before any file is opened.
    FieldEdits edits;
    const char* rejected = nullptr;
    std::string problem;
    // On failure, rejected names what was refused and problem may add a reason, so a rejected
    // value yields "vistaro-cli: Invalid value: <rejected> (<problem>)", or no parenthesis when
    // problem is empty.
    if (!check_field_arguments(line.fields, &edits, &rejected, &problem)) {
        console.err(std::string("vistaro-cli: Invalid value: ") + rejected +
                    (problem.empty() ? "" : " (" + problem + ")") + "\n");
        return kExitUsage;
    }
    return set_files(line, edits, console);
}

int run_cli_process(const std::vector<std::string>& arguments, const Console& console,
                    const std::function<bool()>& flush_output) {
    int status = run_cli(arguments, console);
    // The flush runs after every command, even a failed one. Statuses 1 and 2 stay as they are,
    // and only a success becomes 1.
    if (!flush_output()) {
        console.err("vistaro-cli: cannot write the output\n");
        if (status == kExitSuccess) {
            status = kExitFileFailed;
        }
    }
    return status;
}
