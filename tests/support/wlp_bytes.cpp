/*
 * Builds and inspects parameter-file bytes, with fields placed at the offsets from wlp_format.h.
 * Singles are split into bytes by shifts, so the stored order is little-endian whatever the
 * host's. make_wlp fills a NUL-free pattern and then lay_fields writes each field that fits. The
 * comparison helpers report changed offsets, and inside_a_field lets them pass over the five
 * fields.
 */
#include "support/wlp_bytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// True when the whole span lies within the bytes: a 957-byte file fails kSunElevation, since 954 +
// 4 = 958 > 957.
bool fits(const Bytes& bytes, wlp::FieldSpan field) {
    return field.offset + field.length <= static_cast<long>(bytes.size());
}

}  // namespace

float single_of_bits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float stored_sun_angle(long degrees) {
    // Computed in double and rounded to a single only once, at the end: 90 degrees is about
    // 1.5707963 before that rounding.
    return static_cast<float>(static_cast<double>(degrees) * 3.141592653589793 / 180.0);
}

void put_single(Bytes* bytes, wlp::FieldSpan field, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    put_single_bits(bytes, field, bits);
}

void put_single_bits(Bytes* bytes, wlp::FieldSpan field, std::uint32_t bits) {
    // Byte i takes bits 8i to 8i + 7, so 0x3C8EFA35 is stored as 35 FA 8E 3C.
    for (int i = 0; i < 4; ++i) {
        (*bytes)[field.offset + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

float get_single(const Bytes& bytes, wlp::FieldSpan field) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(bytes[field.offset + i]) << (8 * i);
    }
    return single_of_bits(bits);
}

void put_name(Bytes* bytes, const std::string& name) {
    // The name plus its NUL, capped at the field length: a 254-byte name fits with its NUL, while
    // a 255-byte name fills all 255 bytes with none.
    const std::size_t count = std::min<std::size_t>(name.size() + 1, wlp::kPanoramaName.length);
    std::memcpy(bytes->data() + wlp::kPanoramaName.offset, name.c_str(), count);
}

Bytes field_bytes(const Bytes& bytes, wlp::FieldSpan field) {
    // The span must lie within the bytes; no bounds are checked here.
    return Bytes(bytes.begin() + field.offset, bytes.begin() + field.offset + field.length);
}

void lay_fields(Bytes* bytes, const WlpFields& fields) {
    if (fits(*bytes, wlp::kSunPosition)) {
        put_single(bytes, wlp::kSunPosition, fields.sun_position);
    }
    if (fits(*bytes, wlp::kSunElevation)) {
        put_single(bytes, wlp::kSunElevation, fields.sun_elevation);
    }
    if (fits(*bytes, wlp::kPanoramaName)) {
        put_name(bytes, fields.panorama_name);
    }
    if (fits(*bytes, wlp::kStartPosition)) {
        put_single(bytes, wlp::kStartPosition, fields.start_position);
    }
    if (fits(*bytes, wlp::kSizingFactor)) {
        put_single(bytes, wlp::kSizingFactor, fields.sizing_factor);
    }
}

Bytes make_wlp(const WlpFields& fields, long size) {
    Bytes bytes(size);
    for (long i = 0; i < size; ++i) {
        // i * 37 + 11 is cut to a byte and its low bit is set, so no byte is zero: i = 1 gives 48
        // | 1 = 49.
        bytes[i] = static_cast<unsigned char>(i * 37 + 11) | 1;
    }
    lay_fields(&bytes, fields);
    return bytes;
}

Bytes random_bytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (unsigned char& byte : bytes) {
        // Each byte is the low eight bits of one mt19937 output, so a seed always yields the same
        // bytes.
        byte = static_cast<unsigned char>(random());
    }
    return bytes;
}

bool inside_a_field(long offset) {
    // kAccessOrder holds all five spans, so this checks every field.
    for (const wlp::FieldSpan& field : wlp::kAccessOrder) {
        if (offset >= field.offset && offset < field.offset + field.length) {
            return true;
        }
    }
    return false;
}

long first_difference(const Bytes& a, const Bytes& b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            return static_cast<long>(i);
        }
    }
    // When one is a prefix of the other, the shorter length is returned: sizes 3 and 5 with equal
    // first bytes give 3.
    return a.size() == b.size() ? -1 : static_cast<long>(common);
}

long first_change_outside_fields(const Bytes& before, const Bytes& after) {
    const std::size_t common = before.size() < after.size() ? before.size() : after.size();
    for (std::size_t i = 0; i < common; ++i) {
        // Bytes past the shorter end are not compared, so a size change alone gives -1;
        // same_outside_fields checks the sizes itself.
        if (before[i] != after[i] && !inside_a_field(static_cast<long>(i))) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

bool read_file(const std::string& path, Bytes* bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    // Cleared only after a successful open, so a failed open leaves the caller's bytes untouched.
    bytes->clear();
    unsigned char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    std::fclose(file);
    return true;
}

Bytes read_file(const std::string& path) {
    Bytes bytes;
    // The status is dropped, so a file that cannot be opened and an empty file both give no bytes.
    read_file(path, &bytes);
    return bytes;
}

bool write_file(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // An empty vector may hold no buffer at all, which fwrite must not be given.
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes buffered data, so its failure also counts as a failed write; the file is
    // closed even when fwrite fell short.
    return std::fclose(file) == 0 && written;
}
