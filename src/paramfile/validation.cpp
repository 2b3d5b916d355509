#include "paramfile/validation.h"

#include <cstring>

#include "paramfile/conversions.h"
#include "paramfile/field_checks.h"
#include "paramfile/parameter_state.h"

namespace {

int reject(HWND owner, const char* field_name) {
    MessageBoxA(owner, field_name, "Invalid value", MB_ICONEXCLAMATION);
    return 0;
}

}  // namespace

int validate_fields(const HWND edit_fields[], HWND owner) {
    // Accepted values collect here and reach the record only when every field is good.
    FieldRecord accepted = g_field_record;
    char text[kTextBufferSize] = {};

    GetWindowTextA(edit_fields[kSunPositionEdit], text, kTextBufferSize);
    if (!check_sun_position(text, TrailingText::kIgnored, &accepted.sun_position)) {
        return reject(owner, kSunPositionName);
    }

    GetWindowTextA(edit_fields[kSunElevationEdit], text, kTextBufferSize);
    if (!check_sun_elevation(text, TrailingText::kIgnored, &accepted.sun_elevation)) {
        return reject(owner, kSunElevationName);
    }

    GetWindowTextA(edit_fields[kPanoramaNameEdit], text, kTextBufferSize);
    if (!check_panorama_name(text)) {
        return reject(owner, kPanoramaNameName);
    }
    std::memcpy(accepted.panorama_name, text, std::strlen(text) + 1);  // the name and its NUL only

    GetWindowTextA(edit_fields[kStartPositionEdit], text, kTextBufferSize);
    if (!check_start_position(text, TrailingText::kIgnored, &accepted.start_position)) {
        return reject(owner, kStartPositionName);
    }

    GetWindowTextA(edit_fields[kSizingFactorEdit], text, kTextBufferSize);
    if (!check_sizing_factor(text, TrailingText::kIgnored, &accepted.sizing_factor)) {
        return reject(owner, kSizingFactorName);
    }

    g_field_record = accepted;
    return 1;
}
