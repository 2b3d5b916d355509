/*
 * Converts between byte strings in a given code page and UTF-16 in two passes: the Win32
 * conversion call first reports the length it needs, then fills a string of exactly that size.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

std::wstring wide_of(unsigned code_page, const std::string& bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(code_page, 0, bytes.data(), size, nullptr, 0);
    // A failed length query gives 0, so a text that cannot be converted comes back empty, the same
    // as empty input.
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(code_page, 0, bytes.data(), size, wide.data(), length);
    }
    return wide;
}

std::string utf8_of(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    }
    return utf8;
}
