/*
 * Copies text into a caller's char buffer, cutting it short to leave room for the closing NUL.
 */
#include "platform/qt/text_out.h"

#include <algorithm>
#include <cstring>

int copy_text_out(std::string_view text, char* buffer, long long size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // With size 5 and text "abcdefg", four bytes and a NUL are written.
    const std::size_t count =
        std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}
