// The five edited fields in file units, as the window keeps them between a drop and a write.
#pragma once

#include <cstddef>

#include "paramfile/conversions.h"

// The name field's length in the file.
constexpr std::size_t kPanoramaNameLength = 255;

struct FieldRecord {
    float sun_position;   // radians
    float sun_elevation;  // radians
    // The file holds 255 bytes; the last byte here takes the NUL of a 255-character name.
    char panorama_name[kPanoramaNameLength + 1];
    float start_position;  // degrees
    float sizing_factor;
};

// Between a field's bytes in the file and its member of the record, one pair a kind of member.
template <float FieldRecord::*member>
void store_single(FieldRecord* record, const unsigned char* bytes) {
    record->*member = decode_single(bytes);
}

template <float FieldRecord::*member>
void fetch_single(const FieldRecord& record, unsigned char* bytes) {
    encode_single(record.*member, bytes);
}

void store_name(FieldRecord* record, const unsigned char* bytes);
void fetch_name(const FieldRecord& record, unsigned char* bytes);
