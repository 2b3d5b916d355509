/*
 * Turns an edited text into the field's file bytes: each check parses, bounds and encodes its
 * value, and writes the bytes only after every test has passed, so a refusal leaves them as they
 * were. Both sun checks share one whole-degree path that stores radians, while the decimal checks
 * narrow through double_to_single.
 */
#include "paramfile/field_checks.h"

#include <cmath>
#include <cstring>

#include "paramfile/conversions.h"
#include "paramfile/field_record.h"

namespace {

bool ends_well(const char* end, TrailingText trailing) {
    // With kRefused, end must sit on the terminating NUL, so "45abc" or "45 " fails; end is always
    // set here because the callers pass a non-null pointer.
    return trailing == TrailingText::kIgnored || *end == '\0';
}

bool check_sun_angle(const char* text, long maximum, TrailingText trailing, unsigned char* bytes) {
    long degrees = 0;
    const char* end = text;
    if (!parse_whole_degrees(text, 0, maximum, &degrees, &end) || !ends_well(end, trailing)) {
        return false;
    }
    encode_single(whole_degrees_to_radians(degrees), bytes);
    return true;
}

}  // namespace

bool check_sun_position(const char* text, TrailingText trailing, unsigned char* bytes) {
    return check_sun_angle(text, 360, trailing, bytes);
}

bool check_sun_elevation(const char* text, TrailingText trailing, unsigned char* bytes) {
    return check_sun_angle(text, 90, trailing, bytes);
}

bool check_panorama_name(const char* text, TrailingText, unsigned char* bytes) {
    const std::size_t length = std::strlen(text);
    if (length == 0 || length > kPanoramaNameLength) {
        return false;
    }
    // The name and its NUL only: a shorter name leaves the rest of the old one behind its NUL.
    std::memcpy(bytes, text, length < kPanoramaNameLength ? length + 1 : length);
    return true;
}

bool check_start_position(const char* text, TrailingText trailing, unsigned char* bytes) {
    double value = 0.0;
    const char* end = text;
    if (!parse_decimal(text, &value, &end) || !ends_well(end, trailing) || std::isnan(value) ||
        value < 1.0 || value > 360.0) {
        return false;
    }
    encode_single(double_to_single(value), bytes);
    return true;
}

bool check_sizing_factor(const char* text, TrailingText trailing, unsigned char* bytes) {
    double value = 0.0;
    const char* end = text;
    if (!parse_decimal(text, &value, &end) || !ends_well(end, trailing) || !std::isfinite(value) ||
        std::isinf(double_to_single(value))) {
        return false;
    }
    encode_single(double_to_single(value), bytes);
    return true;
}
