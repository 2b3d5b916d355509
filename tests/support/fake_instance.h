// An instance handle for code that only hands it on: the address of an object of this module.
#pragma once

#include "platform/win32.h"

inline HINSTANCE fake_instance() {
    static int module;
    return reinterpret_cast<HINSTANCE>(&module);
}
