// The parameter file as the tests know it: where the five edited fields sit and the order in
// which the tool visits them. Written out here rather than taken from the tool, so that a
// wrong constant in the tool makes the tests fail instead of moving them along.
#pragma once

namespace wlp {

struct FieldSpan {
    long offset;  // bytes from the start of the file
    long length;  // bytes
};

constexpr FieldSpan kSunPosition = {950, 4};   // little-endian single, radians
constexpr FieldSpan kSunElevation = {954, 4};  // little-endian single, radians
constexpr FieldSpan kPanoramaName = {359, 255};
constexpr FieldSpan kStartPosition = {830, 4};  // little-endian single, degrees
constexpr FieldSpan kSizingFactor = {842, 4};   // little-endian single

// Reads and writes visit the fields in this order.
constexpr FieldSpan kAccessOrder[] = {kSunPosition, kSunElevation, kPanoramaName, kStartPosition,
                                      kSizingFactor};

// The sun elevation ends last: a shorter file cannot hold every field.
constexpr long kShortestFile = 958;

}  // namespace wlp
