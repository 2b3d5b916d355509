// The C library's numeric locale, which the tool's number texts depend on.
#pragma once

// Sets LC_NUMERIC to "C" and leaves every other category as it is. Call it right after the
// QApplication is made, and from any other main that runs the tool's code.
void pin_numeric_locale();
