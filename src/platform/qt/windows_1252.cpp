/*
 * Converts between Windows-1252 bytes and QString through windows_1252_character and
 * windows_1252_byte.
 */
#include "platform/qt/windows_1252.h"

#include "text/windows_1252.h"

namespace {

constexpr char kUnmappable = '?';

}  // namespace

QString from_windows_1252(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Each byte becomes exactly one UTF-16 unit, so the text is as long as the input.
    for (char byte : bytes) {
        text.append(
            QChar(static_cast<char16_t>(windows_1252_character(static_cast<unsigned char>(byte)))));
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
            // Skipping the low half means the loop writes a single byte for the pair, based on the
            // high half.
            ++i;
        }
        unsigned char byte = 0;
        bytes.push_back(windows_1252_byte(character.unicode(), &byte) ? static_cast<char>(byte)
                                                                      : kUnmappable);
    }
    return bytes;
}
