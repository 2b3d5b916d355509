#include "platform/numeric_locale.h"

#include <clocale>

// QApplication sets the C library's locale from the environment, and snprintf and strtod
// follow LC_NUMERIC: under a German desktop they would write and read "0,250". The numbers
// are the file's, not the desktop's, so they use "." as on Windows; character input keeps the
// user's LC_CTYPE.
void pin_numeric_locale() {
    std::setlocale(LC_NUMERIC, "C");
}
