/*
 * Defines the shared state, zero-initialised. close_open_file returns both the stream and the path
 * to null together and may be called again with nothing open.
 */
#include "paramfile/parameter_state.h"

#include <cstdlib>

FieldRecord g_field_record = {};
std::FILE* g_open_file = nullptr;
char* g_open_path = nullptr;
HWND g_edit_fields[kEditFieldCount] = {};

void close_open_file() {
    if (g_open_file != nullptr) {
        std::fclose(g_open_file);
        g_open_file = nullptr;
    }
    std::free(g_open_path);
    g_open_path = nullptr;
}
