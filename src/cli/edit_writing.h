// Writing the named fields of one open file, all or nothing as far as the system lets it.
#pragma once

#include <cstdio>
#include <string>

#include "cli/wlp_fields.h"

// Writes the named fields of new_fields, syncs and makes sure `path` still names the file. On
// any failure puts back the old bytes of every named field and syncs again. False with the
// whole message, which says whether the put-back worked.
bool write_edits(std::FILE* stream, const std::string& path, const WlpFieldBytes& old_fields,
                 const WlpFieldBytes& new_fields, const bool named[kFieldCount],
                 std::string* message);
