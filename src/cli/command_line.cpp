#include "cli/command_line.h"

#include <cstring>

#include "cli/cli_fields.h"
#include "cli/shown_text.h"
#include "platform/cli_files.h"

namespace {

// The field whose option of `set` this is, or -1.
int field_option_index(const std::string& option) {
    for (int i = 0; i < kFieldCount; ++i) {
        if (option.size() > 2 && option.compare(0, 2, "--") == 0 &&
            option.compare(2, std::string::npos, kCliFields[i].option) == 0) {
            return i;
        }
    }
    return -1;
}

bool set_flag(bool* flag, const std::string& option, std::string* usage_error) {
    if (*flag) {
        *usage_error = "option " + option + " given twice";
        return false;
    }
    *flag = true;
    return true;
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
    } else {
        *usage_error = "unknown command '" + shown_path(command) + "'";
        return false;
    }
    const bool setting = line->command == Command::kSet;

    bool options_end = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
        const std::string option = argument.substr(0, equals);
        const int field = setting ? field_option_index(option) : -1;
        if (field >= 0) {
            if (line->fields.texts[field] != nullptr) {
                *usage_error = "option " + option + " given twice";
                return false;
            }
            if (equals != std::string::npos) {
                line->fields.texts[field] = argument.c_str() + equals + 1;
            } else if (i + 1 < arguments.size()) {
                line->fields.texts[field] = arguments[++i].c_str();
            } else {
                *usage_error = "option " + option + " needs a value";
                return false;
            }
            continue;
        }
        if (equals != std::string::npos) {
            *usage_error = "unknown option '" + shown_path(option) + "'";
            return false;
        }
        bool* flag = option == "--json" && !setting     ? &line->json
                     : option == "--dry-run" && setting ? &line->dry_run
                     : option == "--quiet" && setting   ? &line->quiet
                                                        : nullptr;
        if (flag == nullptr) {
            *usage_error = "unknown option '" + shown_path(option) + "'";
            return false;
        }
        if (!set_flag(flag, option, usage_error)) {
            return false;
        }
    }
    if (setting) {
        bool any_field = false;
        for (const char* text : line->fields.texts) {
            any_field = any_field || text != nullptr;
        }
        if (!any_field) {
            *usage_error = "set needs at least one field option";
            return false;
        }
    }
    if (line->files.empty()) {
        *usage_error = "no FILE given";
        return false;
    }
    return true;
}
