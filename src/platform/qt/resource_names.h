// Names that Win32 passes as pointers but that may be small numbers instead.
#pragma once

#include <cstdint>

// The highest number a name pointer can carry in place of a string (MAKEINTRESOURCE,
// MAKEINTATOM): no string lives in the first 64 KiB of the address space.
inline constexpr std::uintptr_t kLastIntResource = 0xFFFF;

// True for a null name and for a number passed as a name, which are no strings to read.
inline bool is_int_resource(const void* name) {
    return reinterpret_cast<std::uintptr_t>(name) <= kLastIntResource;
}
