// The text the Help box must show, written out once in help_box.txt; every line ends with
// CR LF. Compiled in by help_box.cmake, also into the Windows driver.
#pragma once

extern const char kExpectedHelpBox[];
