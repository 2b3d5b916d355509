// Random edit texts that validation accepts, with the field bytes each must be written as.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "support/paramfile_fixture.h"

struct AcceptedValues {
    std::string sun_position, sun_elevation, name, start_position, sizing_factor;
    float sun_position_radians, sun_elevation_radians, start_position_value, sizing_factor_value;
};

// Whole degrees in every form strtol with base 0 takes: decimal, hex, octal, blanks, a sign
// and trailing text.
inline std::string random_degrees_text(long degrees, std::mt19937_64& random) {
    char text[64];
    switch (random() % 5) {
        case 0:
            std::snprintf(text, sizeof text, "%ld", degrees);
            break;
        case 1:
            std::snprintf(text, sizeof text, "0x%lX", degrees);
            break;
        case 2:
            std::snprintf(text, sizeof text, "0%lo", degrees);
            break;
        case 3:
            std::snprintf(text, sizeof text, "  +%ld", degrees);
            break;
        default:
            std::snprintf(text, sizeof text, "%ld deg", degrees);
            break;
    }
    return text;
}

// "%.9g" gives back the same single through strtod and the rounding to single.
inline std::string exact_text(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

inline float random_finite_single(std::mt19937_64& random) {
    for (;;) {
        const auto bits = static_cast<std::uint32_t>(random());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            return value;
        }
    }
}

inline AcceptedValues random_accepted_values(std::mt19937_64& random) {
    AcceptedValues values;
    const long sun_position = static_cast<long>(random() % 361);
    const long sun_elevation = static_cast<long>(random() % 91);
    values.sun_position = random_degrees_text(sun_position, random);
    values.sun_elevation = random_degrees_text(sun_elevation, random);
    values.sun_position_radians = stored_sun_angle(sun_position);
    values.sun_elevation_radians = stored_sun_angle(sun_elevation);

    // Any bytes but NUL, 1 to 255 of them.
    values.name.resize(1 + random() % wlp::kPanoramaName.length);
    for (char& byte : values.name) {
        byte = static_cast<char>(1 + random() % 255);
    }

    std::uniform_real_distribution<float> start_positions(1.0f, 360.0f);
    values.start_position_value = start_positions(random);
    values.start_position = exact_text(values.start_position_value);
    values.sizing_factor_value = random_finite_single(random);
    values.sizing_factor = exact_text(values.sizing_factor_value);
    return values;
}

// The file after a write of `values` over `file`: the name replaces only the bytes up to its
// NUL.
inline void apply_values(const AcceptedValues& values, Bytes* file) {
    lay_fields(file, {values.sun_position_radians, values.sun_elevation_radians, values.name,
                      values.start_position_value, values.sizing_factor_value});
}

inline Bytes random_file(std::size_t size, std::mt19937_64& random) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; i += 8) {
        const std::uint64_t word = random();
        std::memcpy(bytes.data() + i, &word, std::min<std::size_t>(8, size - i));
    }
    return bytes;
}
