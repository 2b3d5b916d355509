#include "platform/qt/windows_1252.h"

#include <array>

namespace {

constexpr unsigned char kUnmappable = '?';
constexpr char16_t kFirstTableByte = 0x80;
constexpr char16_t kLastTableByte = 0x9F;

// 0x80..0x9F; everywhere else a byte is the Latin-1 character of the same value.
constexpr std::array<char16_t, 32> kTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char16_t character_of(unsigned char byte) {
    if (byte >= kFirstTableByte && byte <= kLastTableByte) {
        return kTable[byte - kFirstTableByte];
    }
    return byte;
}

unsigned char byte_of(char16_t character) {
    if (character < kFirstTableByte || (character > kLastTableByte && character <= 0xFF)) {
        return static_cast<unsigned char>(character);
    }
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (kTable[i] == character) {
            return static_cast<unsigned char>(kFirstTableByte + i);
        }
    }
    return kUnmappable;
}

}  // namespace

QString from_windows_1252(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char byte : bytes) {
        text.append(QChar(character_of(static_cast<unsigned char>(byte))));
    }
    return text;
}

std::string to_windows_1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        // A character outside the basic plane is one '?', not one per half.
        if (character.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        }
        bytes.push_back(static_cast<char>(byte_of(character.unicode())));
    }
    return bytes;
}
