// Runs the tests inside a QApplication, on the offscreen platform unless one is chosen, under
// the locale the tool has: the environment's, with its numbers pinned.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/test_locale.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    adopt_test_locale(VISTARO_LOCALE_DIR);
    QApplication application(argc, argv);
    if (!pin_numbers_in_test_locale()) {
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
