// The layer's own records behind window handles: what each window is, and whether it lives.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/win32.h"

// What a built-in control is, for the parts of the layer that treat kinds apart (screen
// readers name an edit by the group box around it).
enum class ControlKind { none, push_button, group_box, edit, label };

struct HWND__ {
    WNDPROC procedure = nullptr;  // the class's, set when the window is made
    bool built_in = false;        // a window of "button", "edit" or "STATIC"
    // Set by the control's class on WM_CREATE; none for a window of a registered class.
    ControlKind kind = ControlKind::none;
    HWND parent = nullptr;
    int id = 0;
    DWORD style = 0;
    DWORD ex_style = 0;
    std::string text;          // every window but edits, whose text lives in the line edit
    QPointer<QWidget> widget;  // outermost widget: the frame of a top-level window
    QPointer<QWidget> client;  // where children live and painting happens
    std::vector<HWND> children;
    bool destroying = false;
    bool painting = false;
    QRect paint_rect;
};

// A new record, not yet live. Records live until free_window_records at process exit, so a
// stale handle stays readable and never aliases a newer window.
HWND new_window_record();
// Marks the record live once its widgets are built, or not live once it is destroyed.
void set_window_live(HWND window, bool live);
// The record if the handle names a live window, else null.
HWND__* live_window(HWND window);
// Every live window, in the order they were created.
std::vector<HWND> live_windows();

// The client area of the child's parent, where the child's widget goes. CreateWindowExA makes
// a child only in a live window that has one.
QWidget* parent_client(const HWND__& child);

// Enables the window's new widget as WS_DISABLED says; a child stays hidden until shown.
void apply_creation_styles(HWND__& window);

// Which of a window's widgets stand for it when looking a window up by widget.
enum class WidgetRule {
    outermost_only,       // the frame of a top-level window, the widget of a control
    outermost_or_client,  // also the client area inside a top-level frame
};
// The live window behind the widget under the rule; null if the widget is not one of ours.
HWND window_behind(const QWidget* widget, WidgetRule rule);

// At process exit, once the message loop has ended: deletes the widgets of every window still
// there, then every record. No handle may be used afterwards.
void free_window_records();
// Frees the records of windows that are destroyed and whose widgets are gone. Their handles
// must never be used again: a new record may take the same address.
void free_destroyed_window_records();
