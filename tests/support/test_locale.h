// The user locale a test run is meant to run under, named by VISTARO_TEST_LOCALE. A locale
// missing on the machine leaves the process under "C", where every test would pass without
// proving anything, so the test mains check it before the numbers are pinned.
#pragma once

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

#include "platform/numeric_locale.h"

// When VISTARO_TEST_LOCALE names a locale, gives the process the environment of a user of
// that locale, with the compiled locales taken from LOCPATH or else from locale_dir. Call it
// before the locale is set from the environment.
inline void adopt_test_locale(const char* locale_dir) {
    const char* wanted = std::getenv("VISTARO_TEST_LOCALE");
    if (wanted == nullptr || *wanted == '\0') {
        return;
    }
    setenv("LC_ALL", wanted, 1);
    setenv("LOCPATH", locale_dir, 0);
}

// Empty when VISTARO_TEST_LOCALE is unset, or when it is in effect and shows what it was
// chosen for: a decimal comma, or Turkish case rules. Otherwise what is wrong.
inline std::string test_locale_problem() {
    const char* wanted = std::getenv("VISTARO_TEST_LOCALE");
    if (wanted == nullptr || *wanted == '\0') {
        return {};
    }
    const std::string name = wanted;
    for (const int category : {LC_CTYPE, LC_NUMERIC}) {
        const char* current = std::setlocale(category, nullptr);
        if (current == nullptr || name != current) {
            return "the locale " + name + " is not in effect (" +
                   (category == LC_CTYPE ? "LC_CTYPE" : "LC_NUMERIC") + " is " +
                   (current != nullptr ? current : "unset") +
                   "): compile it with ensure_private_locales (scripts/lib/locales.sh) into "
                   "the folder LOCPATH names (" +
                   (std::getenv("LOCPATH") != nullptr ? std::getenv("LOCPATH") : "unset") + ")";
        }
    }
    if (name.rfind("tr_TR", 0) == 0) {
        if (std::toupper('i') == 'I' || std::towupper(L'i') != 0x130) {
            return "the locale " + name + " does not have Turkish case rules";
        }
        return {};
    }
    if (name.rfind("de_DE", 0) == 0 || name.rfind("fr_FR", 0) == 0) {
        if (std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
            return "the locale " + name + " does not have a decimal comma";
        }
        return {};
    }
    return "no check is known for the locale " + name;
}

// For a test main, once the locale has been set from the environment: false, having said why,
// when the test locale is not in effect; else pins the numbers as the tool does.
inline bool pin_numbers_in_test_locale() {
    if (const std::string problem = test_locale_problem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return false;
    }
    pin_numeric_locale();
    return true;
}
