// Runs tests that need no window under the locale the tool has: the environment's, as the
// QApplication sets it, with its numbers pinned.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "platform/qt/numeric_locale.h"
#include "support/test_locale.h"

int main(int argc, char** argv) {
    adopt_test_locale(VISTARO_LOCALE_DIR);
    std::setlocale(LC_ALL, "");
    if (const std::string problem = test_locale_problem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    pin_numeric_locale();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
