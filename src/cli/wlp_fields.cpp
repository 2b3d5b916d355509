#include "cli/wlp_fields.h"

#include <cerrno>
#include <cstring>

bool read_wlp_fields(std::FILE* stream, WlpFields* fields) {
    // One read of the span that holds all five: a file is read as often as it is shown.
    constexpr long kSpanStart = kPanoramaNameOffset;
    constexpr std::size_t kSpanLength = static_cast<std::size_t>(kMinimumFileSize - kSpanStart);
    static_assert(kMinimumFileSize == kSunElevationOffset + 4, "the span ends with the last field");
    unsigned char span[kSpanLength];
    if (std::fseek(stream, kSpanStart, SEEK_SET) != 0 ||
        std::fread(span, kSpanLength, 1, stream) != 1) {
        return false;
    }
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldLayout& layout = kFieldAccessOrder[i];
        std::memcpy(fields->bytes[i], span + (layout.offset - kSpanStart), layout.length);
    }
    return true;
}

bool write_wlp_fields(std::FILE* stream, const WlpFields& fields, const bool chosen[kFieldCount],
                      int* error) {
    std::clearerr(stream);
    for (int i = 0; i < kFieldCount; ++i) {
        if (!chosen[i]) {
            continue;
        }
        const FieldLayout& layout = kFieldAccessOrder[i];
        errno = 0;
        // An unbuffered glibc stream counts a failed write as done; only ferror tells.
        if (std::fseek(stream, layout.offset, SEEK_SET) != 0 ||
            std::fwrite(fields.bytes[i], layout.length, 1, stream) != 1 ||
            std::ferror(stream) != 0) {
            *error = errno != 0 ? errno : EIO;
            return false;
        }
    }
    errno = 0;
    if (std::fflush(stream) != 0) {
        *error = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

FieldRecord record_of(const WlpFields& fields) {
    FieldRecord record = {};
    for (int i = 0; i < kFieldCount; ++i) {
        store_field_bytes(&record, kFieldAccessOrder[i], fields.bytes[i]);
    }
    return record;
}
