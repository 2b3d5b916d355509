// Parameter-file bytes built by the tests: the five fields laid in by the layout of
// wlp_format.h, singles encoded little-endian here, not by the tool. Standard C++ only, so
// that the Windows driver builds it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/wlp_format.h"

using Bytes = std::vector<unsigned char>;

// The five fields in file units.
struct WlpFields {
    float sun_position;   // radians
    float sun_elevation;  // radians
    std::string panorama_name;
    float start_position;  // degrees
    float sizing_factor;
};

// The single whose IEEE-754 bits these are.
float single_of_bits(std::uint32_t bits);

// A whole sun angle of 0 to 360 degrees as the file stores it, in radians, worked out apart from
// the tool: in double, which for every such angle rounds to the single nearest the exact value,
// as the tool's extended precision does.
float stored_sun_angle(long degrees);

void put_single(Bytes* bytes, wlp::FieldSpan field, float value);
void put_single_bits(Bytes* bytes, wlp::FieldSpan field, std::uint32_t bits);
float get_single(const Bytes& bytes, wlp::FieldSpan field);

// The name and its NUL at the start of the name field, the NUL left out when the name fills the
// field; the rest of the field is left as it was.
void put_name(Bytes* bytes, const std::string& name);

// The field's bytes, copied out of the file.
Bytes field_bytes(const Bytes& bytes, wlp::FieldSpan field);

// Lays the five fields into the bytes; a field that would not fit is left out, so short files
// can be made too.
void lay_fields(Bytes* bytes, const WlpFields& fields);

// `size` bytes of a fixed pattern without NULs, with the fields laid in.
Bytes make_wlp(const WlpFields& fields, long size);

// Random contents from a fixed seed, so that a byte written where it should not be shows.
Bytes random_bytes(std::size_t size, unsigned seed);

bool inside_a_field(long offset);

// The first offset where the two differ (a size difference counts at the shorter end), or -1.
long first_difference(const Bytes& a, const Bytes& b);

// The first offset outside the five fields where `after` differs from `before` (within the
// shorter of the two), or -1.
long first_change_outside_fields(const Bytes& before, const Bytes& after);

// The whole file; false when it cannot be opened.
bool read_file(const std::string& path, Bytes* bytes);
// The whole file, or no bytes when it cannot be opened.
Bytes read_file(const std::string& path);
// Replaces the file with these bytes; false when that fails.
bool write_file(const std::string& path, const Bytes& bytes);
