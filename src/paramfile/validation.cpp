#include "paramfile/validation.h"

#include "paramfile/field_table.h"
#include "paramfile/parameter_state.h"

int validate_fields(const HWND edit_fields[], HWND owner) {
    // Accepted values collect here and reach the record only when every field is good.
    FieldBytes accepted = fields_of_record(g_field_record);
    char text[kTextBufferSize] = {};
    for (int i = 0; i < kFieldCount; ++i) {
        GetWindowTextA(edit_fields[i], text, kTextBufferSize);
        if (!kFieldTable[i].check(text, TrailingText::kIgnored, accepted.bytes[i])) {
            MessageBoxA(owner, kFieldTable[i].name, "Invalid value", MB_ICONEXCLAMATION);
            return 0;
        }
    }
    store_fields(accepted, &g_field_record);
    return 1;
}
