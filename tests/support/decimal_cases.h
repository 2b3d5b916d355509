// Numbers typed into the start position and the sizing factor, and the singles a write stores
// for them: a point is the decimal point and a comma ends the number, in every locale, as on
// Windows.
#pragma once

#include <cfloat>

struct DecimalCase {
    const char* start_position;
    const char* sizing_factor;
    float written_start_position;
    float written_sizing_factor;
};

inline constexpr DecimalCase kDecimalCases[] = {
    {"90.5", "1.5", 90.5f, 1.5f},
    {"1,5", "2,75", 1.0f, 2.0f},
    {"359.875", "0.001", 359.875f, 0.001f},
    {"1.5e2", "-0.25", 150.0f, -0.25f},
    // Above FLT_MAX but nearer to it than to infinity: the largest single, not a refusal.
    {"360", "3.40282356e38", 360.0f, FLT_MAX},
};
