// The check of each edited field: a text in, the value in file units out, or a rejection under
// the name the "Invalid value" box gives the field. No window system: the window's validation
// and the command-line tool both check through these.
#pragma once

#include <cstddef>

// What follows the number in a text: the window reads "45abc" as 45, while a script's typo
// should not pass.
enum class TrailingText { kIgnored, kRefused };

// The name each field is rejected under, in checking order.
constexpr const char* kSunPositionName = "Sun position";
constexpr const char* kSunElevationName = "Sun elevation";
constexpr const char* kPanoramaNameName = "Panorama file";
constexpr const char* kStartPositionName = "Starting position";  // not its label's wording
constexpr const char* kSizingFactorName = "Sizing factor";

// Whole degrees 0 to 360 (strtol, base 0), as radians rounded to single.
bool check_sun_position(const char* text, TrailingText trailing, float* radians);

// Whole degrees 0 to 90 (strtol, base 0), as radians rounded to single.
bool check_sun_elevation(const char* text, TrailingText trailing, float* radians);

// A name of 1 to 255 bytes, stored as it is; empty would name no picture, and the file holds
// at most 255 bytes.
bool check_panorama_name(const char* text);

// Degrees 1.0 to 360.0 (strtod), compared before rounding to single; NaN is refused.
bool check_start_position(const char* text, TrailingText trailing, float* degrees);

// Any finite number (strtod) that stays finite as a single.
bool check_sizing_factor(const char* text, TrailingText trailing, float* factor);
