/*
 * Parses the argument list into a CommandLine. The first argument picks the command; each later
 * argument is then a file, the "--" marker, a value option routed through value_slot, or a flag
 * the command accepts. Value options keep pointers into the argument strings, not copies, so the
 * vector must outlive the result. After the loop, per-command checks require at least one field
 * for set, both --from and --fields for copy (its list is parsed into copied here), and at least
 * one file. The first problem returns false with its message in *usage_error.
 */
#include "cli/command_line.h"

#include <cstring>

#include "cli/cli_fields.h"
#include "cli/shown_text.h"
#include "platform/cli_files.h"

namespace {

// The field a name of --fields, or an option of `set` without its dashes, stands for; or -1.
int field_named(const std::string& name) {
    // A linear search whose index doubles as the field's index in every field table; "name"
    // matches only when it equals an option text exactly.
    for (int i = 0; i < kFieldCount; ++i) {
        if (name == kCliFields[i].option) {
            return i;
        }
    }
    return -1;
}

bool set_flag(bool* flag, const std::string& option, std::string* usage_error) {
    // A repeated flag is a usage error rather than being ignored, so each flag counts once.
    if (*flag) {
        *usage_error = "option " + option + " given twice";
        return false;
    }
    *flag = true;
    return true;
}

// Where the text of an option that takes a value goes, or null when the command has no such
// option.
const char** value_slot(const std::string& option, CommandLine* line) {
    if (line->command == Command::kSet) {
        // Only the "--name" form maps to a field. A short option such as "-x" fails the prefix
        // compare and gives -1, so it is never taken as a field.
        const int field = option.compare(0, 2, "--") == 0 ? field_named(option.substr(2)) : -1;
        // Pointing into line->fields.texts lets the caller spot a repeated option by a non-null
        // slot.
        return field >= 0 ? &line->fields.texts[field] : nullptr;
    }
    if (line->command == Command::kCopy) {
        return option == "--from"     ? &line->reference
               : option == "--fields" ? &line->field_list
                                      : nullptr;
    }
    // Show, help and version take no value options, so their options all fall through to the flag
    // checks.
    return nullptr;
}

// The fields a comma-separated list names: option names of `set` without their dashes, or
// "all" alone.
bool parse_field_list(const std::string& list, bool chosen[kFieldCount], std::string* usage_error) {
    // Covers "--fields=" and an empty separate argument.
    if (list.empty()) {
        *usage_error = "--fields names no field";
        return false;
    }
    // "all" counts only as the whole list; inside a list it is refused further down with its own
    // message.
    if (list == "all") {
        for (int i = 0; i < kFieldCount; ++i) {
            chosen[i] = true;
        }
        return true;
    }
    std::size_t start = 0;
    // When no comma is left, comma is npos, so comma - start is huge and substr takes the rest.
    // For "a,,b" the second name is empty and refused; a trailing comma in "a," does the same.
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string name = list.substr(start, comma - start);
        const int field = field_named(name);
        if (field < 0) {
            *usage_error = name == "all"  ? "--fields all goes alone"
                           : name.empty() ? "--fields names an empty field"
                                          : "unknown field '" + shown_path(name) + "' in --fields";
            return false;
        }
        // Relies on chosen starting all false, which the reset of *line in parse_command_line
        // provides.
        if (chosen[field]) {
            *usage_error = "field " + name + " given twice in --fields";
            return false;
        }
        chosen[field] = true;
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

}  // namespace

bool parse_command_line(const std::vector<std::string>& arguments, CommandLine* line,
                        std::string* usage_error) {
    *line = CommandLine{};
    if (arguments.empty()) {
        *usage_error = "no command given";
        return false;
    }
    const std::string& command = arguments[0];
    // Help and version must stand alone; "help extra" is a usage error.
    const bool help = command == "--help" || command == "-h" || command == "help";
    if (help || command == "--version" || command == "version") {
        line->command = help ? Command::kHelp : Command::kVersion;
        if (arguments.size() > 1) {
            *usage_error = "too many arguments";
            return false;
        }
        return true;
    }
    if (command == "show") {
        line->command = Command::kShow;
    } else if (command == "set") {
        line->command = Command::kSet;
    } else if (command == "copy") {
        line->command = Command::kCopy;
    } else {
        *usage_error = "unknown command '" + shown_path(command) + "'";
        return false;
    }
    // Set and copy are the writing commands; this decides which flags each command accepts.
    const bool writing = line->command != Command::kShow;

    bool options_end = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Anything after "--", anything shorter than two characters, or anything not starting with
        // '-' is a file. So "-" and "" go to the file list.
        if (options_end || argument.size() < 2 || argument[0] != '-') {
            add_file_argument(argument, &line->files);  // "-" alone is a file name too
            continue;
        }
        if (argument == "--") {
            options_end = true;
            continue;
        }
        // --option=value or --option value
        const std::size_t equals = argument.find('=');
        // The option is the text before '=', or the whole argument when there is none. For
        // example, "--from=a.wlp" gives "--from" with the value "a.wlp".
        const std::string option = argument.substr(0, equals);
        // Value options are tried first, so "--from=x" never reaches the flag checks.
        if (const char** slot = value_slot(option, line)) {
            if (*slot != nullptr) {
                *usage_error = "option " + option + " given twice";
                return false;
            }
            // The '=' form points just past the '=' inside the argument's own buffer, so "--from="
            // gives an empty value. The separate form takes the next argument even if it starts
            // with '-'.
            if (equals != std::string::npos) {
                *slot = argument.c_str() + equals + 1;
            } else if (i + 1 < arguments.size()) {
                *slot = arguments[++i].c_str();
            } else {
                *usage_error = "option " + option + " needs a value";
                return false;
            }
            continue;
        }
        // Flags take no value, so "--json=1" is reported as an unknown option.
        if (equals != std::string::npos) {
            *usage_error = "unknown option '" + shown_path(option) + "'";
            return false;
        }
        // A flag counts only for the command it applies to; for example, --json with set finds no
        // slot and is refused as unknown.
        bool* flag = option == "--json" && !writing     ? &line->json
                     : option == "--dry-run" && writing ? &line->dry_run
                     : option == "--quiet" && writing   ? &line->quiet
                                                        : nullptr;
        if (flag == nullptr) {
            *usage_error = "unknown option '" + shown_path(option) + "'";
            return false;
        }
        if (!set_flag(flag, option, usage_error)) {
            return false;
        }
    }
    // Set must have at least one non-null field text, or there is nothing to write.
    if (line->command == Command::kSet) {
        bool any_field = false;
        for (const char* text : line->fields.texts) {
            any_field = any_field || text != nullptr;
        }
        if (!any_field) {
            *usage_error = "set needs at least one field option";
            return false;
        }
    }
    if (line->command == Command::kCopy) {
        // --from is checked first, so when both are missing the message names --from.
        if (line->reference == nullptr || line->field_list == nullptr) {
            *usage_error =
                line->reference == nullptr ? "copy needs --from REF" : "copy needs --fields LIST";
            return false;
        }
        if (!parse_field_list(line->field_list, line->copied, usage_error)) {
            return false;
        }
    }
    // This is checked last, so option errors are reported before a missing file.
    if (line->files.empty()) {
        *usage_error = "no FILE given";
        return false;
    }
    return true;
}
