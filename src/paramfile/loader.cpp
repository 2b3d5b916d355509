#include "paramfile/loader.h"

#include <cstdio>
#include <cstdlib>

#include "paramfile/field_file.h"
#include "paramfile/file_error.h"
#include "paramfile/parameter_state.h"
#include "platform/file_access.h"

namespace {

// The first dropped path, whole, however long it is; the caller frees it. Null when out of
// memory. malloc rather than a vector keeps the C++ runtime out of the Windows exe.
char* first_dropped_path(HDROP drop) {
    const UINT length = DragQueryFileA(drop, 0, nullptr, 0);
    char* path = static_cast<char*>(std::calloc(length + 1, 1));
    if (path != nullptr) {
        DragQueryFileA(drop, 0, path, length + 1);
    }
    return path;
}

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

    char* path = first_dropped_path(drop);
    DragFinish(drop);

    g_open_file = path != nullptr ? std::fopen(path, "r+b") : nullptr;
    if (g_open_file == nullptr) {
        std::free(path);
        show_file_error(window, "File open error");
        return;
    }
    g_open_path = path;
    // Unbuffered: the fields are read and written through the descriptor, never the stream.
    std::setvbuf(g_open_file, nullptr, _IONBF, 0);
    FieldBytes fields = {};
    if (read_fields(stream_descriptor(g_open_file), &fields) != FieldRead::kRead) {
        close_open_file();
        show_file_error(window, "File too short for a wlp file");
        return;
    }
    store_fields(fields, &g_field_record);
    show_fields(fields);
}
