/*
 * Implements "Write to file": validates the edit fields into the record, writes every field
 * through the descriptor with write_fields and turns the outcome into a message box.
 */
#include "paramfile/writer.h"

#include "paramfile/field_file.h"
#include "paramfile/file_error.h"
#include "paramfile/parameter_state.h"
#include "paramfile/validation.h"
#include "platform/file_access.h"

namespace {

// Only a too-short file, and a failed write whose bytes could not be put back, get their own text;
// every other failure, a replaced path included, falls through to the plain "File write error".
const char* failure_text(const FieldWriteResult& result) {
    switch (result.outcome) {
        case FieldWrite::kTooShort:
            return "File too short for a wlp file";
        case FieldWrite::kFailed:
            if (!result.put_back) {
                return "File write error\r\n"
                       "The fields could not be put back: the file may hold part of the new "
                       "values.";
            }
            break;
        case FieldWrite::kWritten:
        case FieldWrite::kReplaced:
        case FieldWrite::kUncheckable:
        case FieldWrite::kUnread:
            break;
    }
    return "File write error";
}

}  // namespace

void write_to_file(HWND window) {
    if (g_open_file == nullptr) {
        show_file_error(window, "No wlp file open");
        return;
    }
    // A refused field has already been reported by validate_fields in its own box, so nothing more
    // is shown.
    if (!validate_fields(g_edit_fields, window)) {
        return;
    }
    bool every_field[kFieldCount];
    for (bool& chosen : every_field) {
        chosen = true;
    }
    const FieldWriteResult result = write_fields(stream_descriptor(g_open_file), g_open_path,
                                                 fields_of_record(g_field_record), every_field);
    if (result.outcome != FieldWrite::kWritten) {
        show_file_error(window, failure_text(result));
        return;
    }
    MessageBoxA(window, "Data is written", "Ok", MB_ICONINFORMATION | MB_SETFOREGROUND);
}
