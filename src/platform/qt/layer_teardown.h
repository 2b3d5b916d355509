// Freeing what the layer holds: the widgets of destroyed windows while the loop runs, and
// everything at process exit.
#pragma once

// Deletes the widgets of destroyed windows now. processEvents never runs a deleteLater posted
// outside a QEventLoop, as ours are, so the layer asks for them itself, where no widget's
// event handler is running. Does nothing without an application object.
void run_deferred_deletes();

// After WinMain has returned and while the application object still lives: deletes the widgets
// of destroyed windows not yet deleted and of windows still open, then every window record,
// the class table and the unfinished drop handles. No handle may be used afterwards.
void free_layer();
