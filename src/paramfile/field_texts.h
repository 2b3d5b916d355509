// The text the window shows for each field's bytes, formatted into a text buffer.
#pragma once

#include "paramfile/conversions.h"

// A sun angle's radians as truncated whole degrees, "%d".
void format_degrees_field(const unsigned char* bytes, char text[kTextBufferSize]);

// A single as "%.3f" of it widened to double.
void format_decimal_field(const unsigned char* bytes, char text[kTextBufferSize]);

// The name up to its NUL: all 255 bytes when the field holds none.
void format_name_field(const unsigned char* bytes, char text[kTextBufferSize]);
