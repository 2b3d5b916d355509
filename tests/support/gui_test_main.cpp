// Runs the tests inside a QApplication, on the offscreen platform unless one is chosen, under
// the locale the tool has: the environment's, with its numbers pinned.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/numeric_locale.h"
#include "support/test_locale.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    adopt_test_locale(VISTARO_LOCALE_DIR);
    QApplication application(argc, argv);
    if (const std::string problem = test_locale_problem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    pin_numeric_locale();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
