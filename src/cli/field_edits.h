// The new values `set` was given, checked by the window's rules, and laid over a file's fields.
#pragma once

#include <string>

#include "paramfile/field_table.h"

// The option texts in field order; null where the option was not given.
struct FieldArguments {
    const char* texts[kFieldCount];
};

struct FieldEdits {
    bool named[kFieldCount];
    std::string texts[kFieldCount];  // checked; a name as its bytes in the file's code page
};

// Checks the given texts in field order, refusing text after a number. False with the
// window's name for the first bad field in *rejected (and what is wrong with a name in
// *problem, when the system can say).
bool check_field_arguments(const FieldArguments& arguments, FieldEdits* edits,
                           const char** rejected, std::string* problem);

// The fields with the edits laid over them, as the window lays its accepted texts: a single
// replaced whole, a name as its bytes and one NUL (none after 255 bytes), the field's later
// bytes kept.
FieldBytes apply_edits(const FieldBytes& fields, const FieldEdits& edits);
