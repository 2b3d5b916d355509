// Files dropped on windows: the drag-and-drop events of a window that accepts files, and the
// drop handles that carry the files' native path bytes until DragFinish.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

class QWidget;

// Lets `frame` take drags of local files for `window`, as a copy: each drop posts
// WM_DROPFILES with a new drop handle to the window. The filter is owned by the frame.
void accept_file_drops(QWidget* frame, HWND window);

// A new drop handle owning these paths, a name a source lost resolved (lossy_file_names.h);
// the receiver releases it with DragFinish.
HDROP make_drop(std::vector<std::string> paths);

// At process exit: frees every drop handle not yet finished, such as one of a WM_DROPFILES
// still queued when the loop ended.
void free_all_drops();
