/*
 * Writes a file's named fields through a stdio stream, then syncs it and checks the path. If any
 * step fails, it writes the same fields' old bytes back and syncs again. It returns one message
 * that gives the first reason and how the put-back went.
 */
#include "cli/edit_writing.h"

#include <cerrno>

#include "platform/cli_files.h"
#include "platform/file_sync.h"

namespace {

// Syncs the file, then makes sure it is still the one the path names. False with the reason.
bool make_durable(std::FILE* stream, const std::string& path, std::string* reason) {
    // errno is cleared so that a failed sync which leaves errno unset is reported as EIO rather
    // than as a stale error.
    errno = 0;
    if (!sync_stream(stream)) {
        *reason = system_reason(errno != 0 ? errno : EIO);
        return false;
    }
    // Runs only after a good sync: the written data must belong to the file the path still names.
    if (!path_names_stream(path.c_str(), stream)) {
        *reason = "the file was replaced or moved while writing";
        return false;
    }
    return true;
}

}  // namespace

bool write_edits(std::FILE* stream, const std::string& path, const WlpFieldBytes& old_fields,
                 const WlpFieldBytes& new_fields, const bool named[kFieldCount],
                 std::string* message) {
    int error = 0;
    std::string reason;
    if (!write_wlp_fields(stream, new_fields, named, &error)) {
        reason = system_reason(error);
    } else if (make_durable(stream, path, &reason)) {
        return true;
    }
    // Reached after either the write or make_durable failed. An empty restore_reason means the
    // put-back worked, and that picks the message's tail.
    std::string restore_reason;
    if (!write_wlp_fields(stream, old_fields, named, &error)) {
        restore_reason = system_reason(error);
    } else {
        errno = 0;
        if (!sync_stream(stream)) {
            restore_reason = system_reason(errno != 0 ? errno : EIO);
        }
    }
    *message =
        "File write error (" + reason + "); " +
        (restore_reason.empty() ? "the fields were put back as they were"
                                : "putting the fields back failed too (" + restore_reason + ")");
    return false;
}
