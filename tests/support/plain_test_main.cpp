// Runs tests that need no window under the locale the tool has: the environment's, as the
// QApplication sets it, with its numbers pinned.
#include <gtest/gtest.h>

#include <clocale>

#include "support/test_locale.h"

int main(int argc, char** argv) {
    adopt_test_locale(VISTARO_LOCALE_DIR);
    std::setlocale(LC_ALL, "");
    if (!pin_numbers_in_test_locale()) {
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
