// The five fields of one parameter file as raw bytes, in access order, and their reading and
// writing through an open stream.
#pragma once

#include <cstdio>

#include "paramfile/field_layout.h"
#include "paramfile/field_record.h"

constexpr int kFieldCount = 5;

struct WlpFields {
    unsigned char bytes[kFieldCount][kPanoramaNameLength];  // each field's first `length` bytes
};

// Reads every field. False when a seek fails or the file ends before the last field.
bool read_wlp_fields(std::FILE* stream, WlpFields* fields);

// Writes the fields whose `chosen` entry is set, in access order, and flushes. False, with
// errno's value in *error, as soon as a seek, a write or the flush fails.
bool write_wlp_fields(std::FILE* stream, const WlpFields& fields, const bool chosen[kFieldCount],
                      int* error);

// The fields in file units, as the window's record holds them after a load.
FieldRecord record_of(const WlpFields& fields);
