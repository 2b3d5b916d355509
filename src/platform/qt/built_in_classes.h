// The system's own window classes, "button", "edit" and "STATIC", kept apart from the classes
// the program registers, as Windows keeps them.
#pragma once

#include "platform/win32.h"

// The procedure of the built-in class of that name, compared ignoring ASCII case; null for any
// other name.
WNDPROC built_in_class_procedure(const char* class_name);
