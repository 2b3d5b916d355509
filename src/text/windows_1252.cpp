/*
 * Maps single Windows-1252 bytes to Unicode characters and back. A byte outside 0x80..0x9F is the
 * character of the same value, and the 32 bytes inside that range go through one table, which the
 * reverse lookup searches in order.
 */
#include "text/windows_1252.h"

#include <array>
#include <cstddef>

namespace {

constexpr char32_t kFirstTableByte = 0x80;
constexpr char32_t kLastTableByte = 0x9F;

// 0x80..0x9F; everywhere else a byte is the Latin-1 character of the same value.
constexpr std::array<char32_t, 32> kTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

}  // namespace

char32_t windows_1252_character(unsigned char byte) {
    if (byte >= kFirstTableByte && byte <= kLastTableByte) {
        return kTable[byte - kFirstTableByte];
    }
    return byte;
}

bool windows_1252_byte(char32_t character, unsigned char* byte) {
    // Characters 0x80..0x9F fall through to the table, where only the five entries that stand for
    // themselves are found.
    if (character < kFirstTableByte || (character > kLastTableByte && character <= 0xFF)) {
        *byte = static_cast<unsigned char>(character);
        return true;
    }
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (kTable[i] == character) {
            *byte = static_cast<unsigned char>(kFirstTableByte + i);
            return true;
        }
    }
    return false;
}
