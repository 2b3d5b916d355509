// Case rules for names the window system compares: ASCII letters only, as Windows folds
// class names, and never through the C library, whose tables follow the user's locale
// (under Turkish, toupper('i') is not 'I').
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

constexpr char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii_upper(x) == ascii_upper(y);
           });
}

inline std::string ascii_uppercase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), ascii_upper);
    return result;
}
