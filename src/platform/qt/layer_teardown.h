// The layer's end: everything it holds, freed once at process exit.
#pragma once

// After WinMain has returned and while the application object still lives: deletes the widgets
// of destroyed windows not yet deleted and of windows still open, then every window record,
// the class table and the unfinished drop handles. No handle may be used afterwards.
void free_layer();
