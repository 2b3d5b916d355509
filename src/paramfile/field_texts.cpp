/*
 * Produces each field's edit text from its bytes: singles are decoded and shown as truncated
 * degrees or with three decimals, and the name is copied up to its NUL.
 */
#include "paramfile/field_texts.h"

#include <cstring>

#include "paramfile/field_record.h"

void format_degrees_field(const unsigned char* bytes, char text[kTextBufferSize]) {
    format_whole_degrees(decode_single(bytes), text);
}

void format_decimal_field(const unsigned char* bytes, char text[kTextBufferSize]) {
    format_three_decimals(decode_single(bytes), text);
}

void format_name_field(const unsigned char* bytes, char text[kTextBufferSize]) {
    static_assert(kPanoramaNameLength < kTextBufferSize, "the name and a NUL fit the buffer");
    // memchr is bounded to 255 bytes, so a field without a NUL yields all 255; the static_assert
    // keeps index 255, used for the terminator, inside the 300-byte buffer.
    const void* nul = std::memchr(bytes, '\0', kPanoramaNameLength);
    const std::size_t length =
        nul != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes)
                       : kPanoramaNameLength;
    std::memcpy(text, bytes, length);
    text[length] = '\0';
}
