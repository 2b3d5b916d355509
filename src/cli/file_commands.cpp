/*
 * Runs show, set and copy over each named file. open_and_read opens and reads a file, write_file
 * lays a change over its fields and writes the chosen ones, and report_failure prints to stderr
 * (plus a JSON error line with --json). A failed file is reported and the loop moves on; the
 * result is the exit status. Copy reads the reference first and vets it with refused_as_shown. It
 * keeps that descriptor open while targets are written, so names_open_file can skip the reference
 * itself.
 */
#include "cli/file_commands.h"

#include <cerrno>
#include <cstring>
#include <functional>

#include "cli/shown_text.h"
#include "cli/shown_values.h"
#include "paramfile/field_file.h"
#include "platform/cli_files.h"

namespace {

const char kTooShort[] = "File too short for a wlp file";

void report_failure(const Console& console, const std::string& path, const std::string& message,
                    bool json) {
    // Errors always go to stderr; the JSON error line is added only for --json, so stdout keeps
    // one object per file.
    console.err("vistaro-cli: " + shown_path(path) + ": " + message + "\n");
    if (json) {
        console.out(json_error_line(path, message));
    }
}

std::string read_error(int error) {
    return "File read error (" + system_reason(error) + ")";
}

// Opens a parameter file for reading or for update. Never waits on a FIFO or a device:
// anything but a regular file is refused, since reading one could wait forever or never end.
// The descriptor, or -1 with the system's reason.
int open_wlp_file(const std::string& path, bool for_update, std::string* reason) {
    const int descriptor = open_file(path, for_update);
    if (descriptor < 0) {
        *reason = system_reason(errno);
        return -1;
    }
    FileKind kind = FileKind::kOther;
    const bool known = file_kind(descriptor, &kind);
    // There are three cases. If the kind could not be read, errno gives the reason; a directory
    // reports EISDIR; a FIFO, device or other kind gets "Not a regular file". The descriptor is
    // closed before -1 is returned.
    if (!known || kind != FileKind::kRegular) {
        *reason = !known                         ? system_reason(errno)
                  : kind == FileKind::kDirectory ? system_reason(EISDIR)
                                                 : "Not a regular file";
        close_file(descriptor);
        return -1;
    }
    return descriptor;
}

// What a failed write says: what failed, and whether the fields are as they were.
std::string write_failure_message(const FieldWriteResult& result) {
    // Too short, replaced, uncheckable and unread each return their own fixed message, with
    // nothing about a put-back.
    switch (result.outcome) {
        case FieldWrite::kTooShort:
            return kTooShort;
        case FieldWrite::kReplaced:
            return "File write error (the file was replaced or moved)";
        case FieldWrite::kUncheckable:
            return "File write error (" + system_reason(result.error) + "); nothing was written";
        case FieldWrite::kUnread:
            return read_error(result.error);
        case FieldWrite::kWritten:
        case FieldWrite::kFailed:
            break;
    }
    // Written and failed fall through to here. An error of 0 means the path check failed rather
    // than a system call, and put_back picks the tail.
    const std::string reason = result.error != 0 ? system_reason(result.error)
                                                 : "the file was replaced or moved while writing";
    return "File write error (" + reason + "); " +
           (result.put_back ? "the fields were put back as they were"
                            : "putting the fields back failed too (" +
                                  system_reason(result.put_back_error) + ")");
}

// Opens and reads one file's fields. False, having reported it, when the file failed; the
// descriptor is then closed, and otherwise left open in *descriptor.
bool open_and_read(const std::string& path, bool for_update, bool json, const Console& console,
                   int* descriptor, FieldBytes* fields) {
    std::string reason;
    *descriptor = open_wlp_file(path, for_update, &reason);
    if (*descriptor < 0) {
        report_failure(console, path, "File open error (" + reason + ")", json);
        return false;
    }
    // Cleared so that a failed read with no errno is reported as EIO.
    errno = 0;
    const FieldRead read = read_fields(*descriptor, fields);
    if (read != FieldRead::kRead) {
        // errno is captured before close_file can change it.
        const int error = errno != 0 ? errno : EIO;
        close_file(*descriptor);
        report_failure(console, path, read == FieldRead::kTooShort ? kTooShort : read_error(error),
                       json);
        return false;
    }
    return true;
}

// Writes one file: its fields with `change` laid over them, only the `chosen` ones written.
// False, having reported it, when the file failed.
bool write_file(const CommandLine& line, const bool chosen[kFieldCount],
                const std::function<FieldBytes(const FieldBytes&)>& change, const std::string& path,
                const Console& console) {
    int descriptor = -1;
    FieldBytes old_fields = {};
    // Write errors never add a JSON line, since --json is accepted only for show.
    if (!open_and_read(path, true, false, console, &descriptor, &old_fields)) {
        return false;
    }
    const FieldBytes new_fields = change(old_fields);
    // A dry run writes nothing. It closes the file and prints two lines, "old" and "new"; each
    // plain_line ends with its own newline.
    if (line.dry_run) {
        close_file(descriptor);
        if (!line.quiet) {
            console.out("old\t" + plain_line(path, old_fields) + "new\t" +
                        plain_line(path, new_fields));
        }
        return true;
    }
    // Only the chosen fields are written, and the descriptor is closed whatever the outcome.
    const FieldWriteResult result = write_fields(descriptor, path.c_str(), new_fields, chosen);
    close_file(descriptor);
    if (result.outcome != FieldWrite::kWritten) {
        report_failure(console, path, write_failure_message(result), false);
        return false;
    }
    if (!line.quiet) {
        console.out(plain_line(path, new_fields));
    }
    return true;
}

// The first chosen field whose text, as the window shows it, the window would refuse to write
// back; null when there is none.
const char* refused_as_shown(const FieldBytes& fields, const bool chosen[kFieldCount]) {
    char text[kTextBufferSize];
    unsigned char scratch[kLongestField] = {};
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldRow& row = kFieldTable[i];
        // Each field is formatted as the window shows it and then checked again with trailing text
        // ignored. Only chosen fields are tested, and the first refusal returns that field's
        // window name.
        row.format(fields.bytes[i], text);
        if (chosen[i] && !row.check(text, TrailingText::kIgnored, scratch)) {
            return row.name;
        }
    }
    return nullptr;
}

}  // namespace

int show_files(const CommandLine& line, const Console& console) {
    int status = kExitSuccess;
    for (const std::string& path : line.files) {
        int descriptor = -1;
        FieldBytes fields = {};
        // A failed file sets the status, but later files are still shown.
        if (!open_and_read(path, false, line.json, console, &descriptor, &fields)) {
            status = kExitFileFailed;
            continue;
        }
        close_file(descriptor);
        console.out(line.json ? json_line(path, fields) : plain_line(path, fields));
    }
    return status;
}

int set_files(const CommandLine& line, const FieldEdits& edits, const Console& console) {
    // The lambda holds edits by reference; edits outlives the loop that calls it.
    const auto edit = [&edits](const FieldBytes& fields) { return apply_edits(fields, edits); };
    int status = kExitSuccess;
    for (const std::string& path : line.files) {
        if (!write_file(line, edits.named, edit, path, console)) {
            status = kExitFileFailed;
        }
    }
    return status;
}

int copy_files(const CommandLine& line, const Console& console) {
    const std::string reference = line.reference;
    int reference_descriptor = -1;
    FieldBytes copied = {};
    // An unreadable reference is already reported and returns kExitUsage; no target has been
    // opened yet.
    if (!open_and_read(reference, false, false, console, &reference_descriptor, &copied)) {
        return kExitUsage;
    }
    if (const char* refused = refused_as_shown(copied, line.copied)) {
        close_file(reference_descriptor);
        report_failure(console, reference, std::string("Invalid value: ") + refused, false);
        return kExitUsage;
    }
    // Copies only each chosen field's length bytes from the reference; every other byte of the
    // target's fields stays as read.
    const auto copy = [&](const FieldBytes& fields) {
        FieldBytes changed = fields;
        for (int i = 0; i < kFieldCount; ++i) {
            if (line.copied[i]) {
                std::memcpy(changed.bytes[i], copied.bytes[i], kFieldTable[i].length);
            }
        }
        return changed;
    };
    int status = kExitSuccess;
    for (const std::string& path : line.files) {
        // The path is compared with the open reference descriptor, so a different path to the same
        // file is also skipped. A skip does not change the status.
        if (names_open_file(path, reference_descriptor)) {
            report_failure(console, path, "the reference itself, left as it is", false);
        } else if (!write_file(line, line.copied, copy, path, console)) {
            status = kExitFileFailed;
        }
    }
    // The reference stays open until every target is done, so the same-file check above holds for
    // every target.
    close_file(reference_descriptor);
    return status;
}
