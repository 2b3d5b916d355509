// Reaching the display while the application object is made.
#pragma once

// From here until display_reached(), Qt's messages are held back. When Qt gives up because no
// display can be reached, the process says so in one line on stderr, "vistaro: no display to
// open a window on (REASON)", and exits 1: no abort, no core, and none of Qt's advice.
void watch_for_no_display();

// The application object stands: the messages held back go on to Qt's usual output.
void display_reached();
