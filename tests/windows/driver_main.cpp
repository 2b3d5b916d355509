// vistaro_driver [--comma-locale] <path of vistaro.exe>: runs every scenario against the real
// tool, one line each, then "N passed, M failed". Exits 1 when any failed. With --comma-locale
// it runs the scenarios about numbers only, once it has seen that the user locale it was
// started under has a decimal comma.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "scenarios.h"

namespace {

// The folder of fixture files under the temporary folder, made when missing; each scenario
// writes its files afresh.
bool make_fixture_dir(std::string* dir) {
    char temp[MAX_PATH] = {};
    if (GetTempPathA(sizeof temp, temp) == 0) {
        return false;
    }
    *dir = std::string(temp) + "vistaro-e2e\\";
    CreateDirectoryA(dir->c_str(), nullptr);
    return GetFileAttributesA(dir->c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The user locale Wine took from the environment: its name, and whether its decimal
// separator is a comma. Under a locale Wine could not load, it is English with a point.
bool user_locale_has_decimal_comma() {
    char language[16] = {};
    char country[16] = {};
    char separator[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, language, sizeof language);
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SISO3166CTRYNAME, country, sizeof country);
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
    std::printf("user locale %s-%s, decimal separator \"%s\"\n", language, country, separator);
    return std::strcmp(separator, ",") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool comma_locale = argc == 3 && std::strcmp(argv[1], "--comma-locale") == 0;
    if (argc != 2 && !comma_locale) {
        std::fprintf(stderr, "usage: %s [--comma-locale] <path of vistaro.exe>\n", argv[0]);
        return 2;
    }
    if (comma_locale && !user_locale_has_decimal_comma()) {
        std::fprintf(stderr, "the user locale has no decimal comma: Wine did not take it\n");
        return 1;
    }
    Environment environment;
    environment.exe_path = argv[argc - 1];
    if (!make_fixture_dir(&environment.fixture_dir)) {
        std::fprintf(stderr, "cannot make the fixture folder\n");
        return 2;
    }
    int passed = 0;
    int failed = 0;
    for (size_t i = 0; i < kScenarioCount; ++i) {
        if (comma_locale && !kScenarios[i].about_numbers) {
            continue;
        }
        Check check;
        kScenarios[i].run(environment, check);
        if (check.failures.empty()) {
            ++passed;
            std::printf("PASS %s\n", kScenarios[i].name);
        } else {
            ++failed;
            std::printf("FAIL %s\n", kScenarios[i].name);
            for (const std::string& failure : check.failures) {
                std::printf("     %s\n", failure.c_str());
            }
        }
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
