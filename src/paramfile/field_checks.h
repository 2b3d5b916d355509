// The check of each edited field: a text in, the field's bytes in the file out, or a rejection.
// No window system: the window's validation and the command-line tool both check through these,
// by way of the field table.
#pragma once

// What follows the number in a text: the window reads "45abc" as 45, while a script's typo
// should not pass.
enum class TrailingText { kIgnored, kRefused };

// Each check lays the value its text gives over the field's bytes and returns true, or returns
// false and leaves the bytes alone.

// Whole degrees 0 to 360 (strtol, base 0), as radians rounded to single.
bool check_sun_position(const char* text, TrailingText trailing, unsigned char* bytes);

// Whole degrees 0 to 90 (strtol, base 0), as radians rounded to single.
bool check_sun_elevation(const char* text, TrailingText trailing, unsigned char* bytes);

// A name of 1 to 255 bytes, as it is, with its NUL when shorter than the field; the field's
// bytes after that stay. Empty would name no picture. Nothing follows a name, so `trailing`
// does not apply.
bool check_panorama_name(const char* text, TrailingText trailing, unsigned char* bytes);

// Degrees 1.0 to 360.0 (strtod), compared before rounding to single; NaN is refused.
bool check_start_position(const char* text, TrailingText trailing, unsigned char* bytes);

// Any finite number (strtod) that stays finite as a single.
bool check_sizing_factor(const char* text, TrailingText trailing, unsigned char* bytes);
