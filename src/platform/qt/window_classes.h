// The window classes the program registers, kept by name.
#pragma once

#include <string>

#include "platform/win32.h"

// A registered class, as given to RegisterClassExA.
struct WindowClass {
    std::string name;
    WNDCLASSEXA description;
};

// Null for a name that is not registered, compared ignoring ASCII case as Windows does.
const WindowClass* find_window_class(const char* name);

// At process exit: forgets every registered class.
void free_window_classes();
