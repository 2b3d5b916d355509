// File names that a drag source has already decoded as UTF-8, turning each byte it could not
// decode into U+FFFD, and the real names they stand for.
#pragma once

#include <string>
#include <string_view>

// These bytes decoded as UTF-8 and encoded again, with U+FFFD for what is not valid UTF-8:
// one for each maximal invalid subsequence when per_maximal_subpart is set, else one for
// each invalid byte. Sources differ in which of the two they do.
std::string utf8_with_replacements(std::string_view bytes, bool per_maximal_subpart);

// The path to open for a dropped path. A path that names nothing (lstat fails, for any
// reason), whose folder exists and whose last name holds U+FFFD, gives the path of the one
// entry of that folder whose name decodes to it under either rule. Any other path, or none or several such entries, gives
// the path as dropped.
std::string resolve_lossy_path(const std::string& dropped);
