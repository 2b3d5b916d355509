// Handing text out into a caller's buffer, as the Win32 text queries do.
#pragma once

#include <string_view>

// Copies at most size - 1 bytes and a NUL; returns the number copied (0 if size <= 0 or no
// buffer, which is then left alone).
int copy_text_out(std::string_view text, char* buffer, long long size);
