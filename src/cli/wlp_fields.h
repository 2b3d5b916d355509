// The five fields of one parameter file as raw bytes, in access order, and their reading and
// writing through an open stream.
#pragma once

#include <cstdio>

#include "paramfile/field_layout.h"
#include "paramfile/field_record.h"

constexpr int kFieldCount = 5;

struct WlpFieldBytes {
    unsigned char bytes[kFieldCount][kPanoramaNameLength];  // each field's first `length` bytes
};

// Reads every field. False when a seek fails or the file ends before the last field.
bool read_wlp_fields(std::FILE* stream, WlpFieldBytes* fields);

// Writes the fields whose `chosen` entry is set, in access order, each straight to the file.
// False, with errno's value in *error, as soon as one fails.
bool write_wlp_fields(std::FILE* stream, const WlpFieldBytes& fields, const bool chosen[kFieldCount],
                      int* error);

// The fields in file units, as the window's record holds them after a load.
FieldRecord record_of(const WlpFieldBytes& fields);
