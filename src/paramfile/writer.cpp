#include "paramfile/writer.h"

#include "paramfile/field_io.h"
#include "paramfile/file_error.h"
#include "paramfile/parameter_state.h"
#include "paramfile/validation.h"
#include "platform/file_sync.h"

void write_to_file(HWND window) {
    if (g_open_file == nullptr) {
        show_file_error(window, "No wlp file open");
        return;
    }
    if (!validate_fields(g_edit_fields, window)) {
        return;
    }
    // Another program may have replaced, removed or moved the file since it was dropped: the
    // fields go into the file the user named or nowhere. Asked again after the sync, since a
    // swap during the write is no success either.
    if (!path_names_stream(g_open_path, g_open_file)) {
        show_file_error(window, "File write error");
        return;
    }
    // The file may have been cut short by another program since it was loaded.
    if (!file_holds_all_fields(g_open_file)) {
        show_file_error(window, "File too short for a wlp file");
        return;
    }
    // Only a sync makes "Data is written" true after a power cut.
    if (!write_fields(g_open_file, g_field_record) || !sync_stream(g_open_file) ||
        !path_names_stream(g_open_path, g_open_file)) {
        show_file_error(window, "File write error");
        return;
    }
    MessageBoxA(window, "Data is written", "Ok", MB_ICONINFORMATION | MB_SETFOREGROUND);
}
