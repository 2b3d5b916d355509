#include "cli/file_commands.h"

#include "cli/edit_writing.h"
#include "cli/shown_text.h"
#include "cli/shown_values.h"
#include "platform/cli_files.h"
#include "platform/file_sync.h"

namespace {

const char kTooShort[] = "File too short for a wlp file";

void report_failure(const Console& console, const std::string& path, const std::string& message,
                    bool json) {
    console.err("vistaro-cli: " + shown_path(path) + ": " + message + "\n");
    if (json) {
        console.out(json_error_line(path, message));
    }
}

// Sets one file. False, having reported it, when the file failed.
bool set_file(const CommandLine& line, const FieldEdits& edits, const std::string& path,
              const Console& console) {
    std::string reason;
    std::FILE* stream = open_wlp_file(path, true, &reason);
    if (stream == nullptr) {
        report_failure(console, path, "File open error (" + reason + ")", false);
        return false;
    }
    WlpFieldBytes old_fields;
    if (!read_wlp_fields(stream, &old_fields)) {
        std::fclose(stream);
        report_failure(console, path, kTooShort, false);
        return false;
    }
    const WlpFieldBytes new_fields = apply_edits(old_fields, edits);
    if (line.dry_run) {
        std::fclose(stream);
        if (!line.quiet) {
            console.out("old\t" + plain_line(path, old_fields) + "new\t" +
                        plain_line(path, new_fields));
        }
        return true;
    }
    // The fields go into the file the user named or nowhere.
    if (!path_names_stream(path.c_str(), stream)) {
        std::fclose(stream);
        report_failure(console, path, "File write error (the file was replaced or moved)", false);
        return false;
    }
    std::string message;
    const bool written = write_edits(stream, path, old_fields, new_fields, edits.named, &message);
    std::fclose(stream);
    if (!written) {
        report_failure(console, path, message, false);
        return false;
    }
    if (!line.quiet) {
        console.out(plain_line(path, new_fields));
    }
    return true;
}

}  // namespace

int show_files(const CommandLine& line, const Console& console) {
    int status = kExitSuccess;
    for (const std::string& path : line.files) {
        std::string reason;
        std::FILE* stream = open_wlp_file(path, false, &reason);
        if (stream == nullptr) {
            report_failure(console, path, "File open error (" + reason + ")", line.json);
            status = kExitFileFailed;
            continue;
        }
        WlpFieldBytes fields;
        const bool read = read_wlp_fields(stream, &fields);
        std::fclose(stream);
        if (!read) {
            report_failure(console, path, kTooShort, line.json);
            status = kExitFileFailed;
            continue;
        }
        console.out(line.json ? json_line(path, fields) : plain_line(path, fields));
    }
    return status;
}

int set_files(const CommandLine& line, const FieldEdits& edits, const Console& console) {
    int status = kExitSuccess;
    for (const std::string& path : line.files) {
        if (!set_file(line, edits, path, console)) {
            status = kExitFileFailed;
        }
    }
    return status;
}
