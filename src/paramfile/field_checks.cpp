#include "paramfile/field_checks.h"

#include <cmath>
#include <cstring>

#include "paramfile/conversions.h"
#include "paramfile/field_layout.h"

namespace {

bool ends_well(const char* end, TrailingText trailing) {
    return trailing == TrailingText::kIgnored || *end == '\0';
}

bool check_sun_angle(const char* text, long maximum, TrailingText trailing, float* radians) {
    long degrees = 0;
    const char* end = text;
    if (!parse_whole_degrees(text, 0, maximum, &degrees, &end) || !ends_well(end, trailing)) {
        return false;
    }
    *radians = whole_degrees_to_radians(degrees);
    return true;
}

}  // namespace

bool check_sun_position(const char* text, TrailingText trailing, float* radians) {
    return check_sun_angle(text, 360, trailing, radians);
}

bool check_sun_elevation(const char* text, TrailingText trailing, float* radians) {
    return check_sun_angle(text, 90, trailing, radians);
}

bool check_panorama_name(const char* text) {
    const std::size_t length = std::strlen(text);
    return length != 0 && length <= kPanoramaNameLength;
}

bool check_start_position(const char* text, TrailingText trailing, float* degrees) {
    double value = 0.0;
    const char* end = text;
    if (!parse_decimal(text, &value, &end) || !ends_well(end, trailing) || std::isnan(value) ||
        value < 1.0 || value > 360.0) {
        return false;
    }
    *degrees = double_to_single(value);
    return true;
}

bool check_sizing_factor(const char* text, TrailingText trailing, float* factor) {
    double value = 0.0;
    const char* end = text;
    if (!parse_decimal(text, &value, &end) || !ends_well(end, trailing) || !std::isfinite(value) ||
        std::isinf(double_to_single(value))) {
        return false;
    }
    *factor = double_to_single(value);
    return true;
}
