// The layer's own records behind window handles, and the class table.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/win32.h"

enum class WindowKind { registered, static_control, button, group_box, edit };

struct HWND__ {
    WindowKind kind = WindowKind::registered;
    WNDPROC procedure = nullptr;  // null for the built-in control classes
    HWND parent = nullptr;
    int id = 0;
    DWORD style = 0;
    DWORD ex_style = 0;
    std::string text;          // every kind but edits, whose text lives in the line edit
    QPointer<QWidget> widget;  // outermost widget: the frame of a top-level window
    QPointer<QWidget> client;  // where children live and painting happens
    std::vector<HWND> children;
    bool destroying = false;
    bool painting = false;
    QRect paint_rect;
};

// A registered class, as given to RegisterClassExA.
struct WindowClass {
    std::string name;
    WNDCLASSEXA description;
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

// At process exit, once the message loop has ended: deletes the widgets of every window still
// there, then every record and registered class. No handle may be used afterwards.
void free_window_records();
// Frees the records of windows that are destroyed and whose widgets are gone. Their handles
// must never be used again: a new record may take the same address.
void free_destroyed_window_records();

// Null for a name that is not registered (compared case-insensitively).
const WindowClass* find_window_class(const char* name);
// Copies the description in; false for no name or procedure, or a name already taken.
bool add_window_class(const WNDCLASSEXA& description);

// Window text as Windows-1252 bytes, whatever the kind of window.
std::string window_text(const HWND__& window);
// Shows the bytes in the window's widget: caption, label, bitmap by name, button or edit text.
void apply_window_text(HWND__& window, const std::string& text);

// Copies at most size - 1 bytes and a NUL; returns the number copied (0 if size <= 0).
int copy_text_out(const std::string& text, char* buffer, long long size);
