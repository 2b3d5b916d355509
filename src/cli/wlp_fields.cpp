/*
 * Moves a parameter file's five fields between a stdio stream and WlpFieldBytes, indexed in
 * kFieldAccessOrder. It also converts them into a FieldRecord.
 */
#include "cli/wlp_fields.h"

#include <cstring>

#include "platform/cli_files.h"

bool read_wlp_fields(std::FILE* stream, WlpFieldBytes* fields) {
    // One read of the span that holds all five: a file is read as often as it is shown.
    constexpr long kSpanStart = kPanoramaNameOffset;
    // The span runs from the name's offset to the minimum file size. The static_assert ties its
    // end to the last field, and every field must lie inside this span.
    constexpr std::size_t kSpanLength = static_cast<std::size_t>(kMinimumFileSize - kSpanStart);
    static_assert(kMinimumFileSize == kSunElevationOffset + 4, "the span ends with the last field");
    unsigned char span[kSpanLength];
    // fread asks for one whole item of the span's length, so a file that ends early fails
    // outright.
    if (std::fseek(stream, kSpanStart, SEEK_SET) != 0 ||
        std::fread(span, kSpanLength, 1, stream) != 1) {
        return false;
    }
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldLayout& layout = kFieldAccessOrder[i];
        // offset - kSpanStart gives the field's place inside the span.
        std::memcpy(fields->bytes[i], span + (layout.offset - kSpanStart), layout.length);
    }
    return true;
}

bool write_wlp_fields(std::FILE* stream, const WlpFieldBytes& fields,
                      const bool chosen[kFieldCount], int* error) {
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldLayout& layout = kFieldAccessOrder[i];
        // Unchosen fields are skipped. On the first failure it stops, and fields written before it
        // stay written.
        if (chosen[i] &&
            !write_file_bytes(stream, layout.offset, fields.bytes[i], layout.length, error)) {
            return false;
        }
    }
    return true;
}

FieldRecord record_of(const WlpFieldBytes& fields) {
    FieldRecord record = {};
    for (int i = 0; i < kFieldCount; ++i) {
        // Every field is stored, whatever was chosen.
        store_field_bytes(&record, kFieldAccessOrder[i], fields.bytes[i]);
    }
    return record;
}
