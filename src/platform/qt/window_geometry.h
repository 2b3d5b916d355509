// Where CreateWindowExA puts a window that leaves its place or size to the system.
#pragma once

#include <QRect>
#include <QSize>

#include "platform/win32.h"

// A child with CW_USEDEFAULT for a coordinate or a size gets 0 there.
inline QRect child_rect(int x, int y, int width, int height) {
    const auto given = [](int value) { return value == CW_USEDEFAULT ? 0 : value; };
    return QRect(given(x), given(y), given(width), given(height));
}

// A top-level window with CW_USEDEFAULT for a size gets this outer size there.
inline QSize top_level_outer_size(int width, int height) {
    constexpr QSize kDefaultOuterSize(480, 360);
    return QSize(width == CW_USEDEFAULT ? kDefaultOuterSize.width() : width,
                 height == CW_USEDEFAULT ? kDefaultOuterSize.height() : height);
}
