/*
 * Handles a dropped file: closes any previous file, opens the dropped one unbuffered and reads the
 * field span through its descriptor, then stores the bytes in the global record and shows each
 * field's text in its edit control. When the open or the read fails, no file is left open and an
 * error box is shown.
 */
#include "paramfile/loader.h"

#include <cstdio>

#include "paramfile/field_file.h"
#include "paramfile/file_error.h"
#include "paramfile/parameter_state.h"
#include "platform/dropped_file.h"
#include "platform/file_access.h"

namespace {

void show_fields(const FieldBytes& fields) {
    char text[kTextBufferSize];
    for (int i = 0; i < kFieldCount; ++i) {
        kFieldTable[i].format(fields.bytes[i], text);
        SetWindowTextA(g_edit_fields[i], text);
    }
}

}  // namespace

void load_dropped_file(HWND window, HDROP drop) {
    close_open_file();

    g_open_file = open_dropped_file(drop, &g_open_path);
    // The drop handle is released whatever the open's outcome, so this comes before the early
    // return.
    DragFinish(drop);
    if (g_open_file == nullptr) {
        show_file_error(window, "File open error");
        return;
    }
    // Unbuffered: the fields are read and written through the descriptor, never the stream.
    std::setvbuf(g_open_file, nullptr, _IONBF, 0);
    FieldBytes fields = {};
    if (read_fields(stream_descriptor(g_open_file), &fields) != FieldRead::kRead) {
        // A short or failed read closes the file, so a later write finds no file open; the record
        // keeps the previous file's values because store_fields is skipped.
        close_open_file();
        show_file_error(window, "File too short for a wlp file");
        return;
    }
    store_fields(fields, &g_field_record);
    show_fields(fields);
}
