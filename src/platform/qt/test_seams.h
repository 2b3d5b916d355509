// Hooks into the Qt implementation of the window system, for tests only. The file access's are
// beside it, in platform/posix/file_access_seams.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32.h"

class QWidget;

namespace win32_test {

// What a MessageBoxA call was given.
struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT flags;
};

// While an observer is set, MessageBoxA shows no window: it calls the observer and returns
// its answer. An empty function restores real message boxes.
using MessageBoxObserver = std::function<int(const MessageBoxCall&)>;
void set_message_box_observer(MessageBoxObserver observer);

// A drop handle holding these native paths, as a file drop on a window would make it.
// DragFinish releases it.
HDROP make_drop_handle(const std::vector<std::string>& paths);

// The widget behind a window handle, to drive it with real input events; null if none.
QWidget* widget_of(HWND window);

// The window handle behind a widget; null if the widget is not one of ours.
HWND window_of(const QWidget* widget);

// While set, sees every message a class window's procedure is given, just before it is. An
// empty function stops it.
using ProcedureObserver = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
void set_procedure_observer(ProcedureObserver observer);

// Frees what the layer keeps of destroyed windows, so that a process making windows again and
// again does not grow. Only when no handle of a destroyed window is used again and none is
// queued: a new window may get the same handle.
void forget_destroyed_windows();

}  // namespace win32_test
