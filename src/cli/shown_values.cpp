/*
 * Formats one file's fields as a tab-separated plain line or as one JSON object, each field's text
 * made by its table row's format. In JSON, each field gets its shown text in UTF-8, a decoded
 * number where the field has a number key, and its raw bytes in hex.
 */
#include "cli/shown_values.h"

#include "cli/cli_fields.h"
#include "cli/json_text.h"
#include "cli/shown_text.h"
#include "platform/cli_text.h"

namespace {

std::string json_file(const std::string& path) {
    std::string utf8;
    std::string out = "\"file\": ";
    if (path_in_utf8(path, &utf8)) {
        out += json_string(utf8);
    } else {
        // A path that is not valid UTF-8 still gets "file", from whatever the failed conversion
        // left in utf8, and "file_hex" carries the path's exact bytes.
        out += json_string(utf8) + ", \"file_hex\": \"" +
               hex_of(reinterpret_cast<const unsigned char*>(path.data()), path.size()) + "\"";
    }
    return out;
}

}  // namespace

std::string plain_line(const std::string& path, const FieldBytes& fields) {
    std::string line = shown_path(path);
    char text[kTextBufferSize];
    for (int i = 0; i < kFieldCount; ++i) {
        // Every text is in the window's code page: numbers are ASCII, a name is its bytes.
        kFieldTable[i].format(fields.bytes[i], text);
        // The path comes first, each field follows a tab, and the line ends with one newline.
        line += '\t' + shown_name(text);
    }
    return line + '\n';
}

std::string json_line(const std::string& path, const FieldBytes& fields) {
    std::string line = "{" + json_file(path);
    char text[kTextBufferSize];
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldRow& row = kFieldTable[i];
        const CliField& cli = kCliFields[i];
        row.format(fields.bytes[i], text);
        line += std::string(", \"") + cli.json_key +
                "\": {\"shown\": " + json_string(name_in_utf8(text));
        // Number fields add a decoded single under their own key; json_number turns NaN and
        // infinities into null.
        if (cli.number_key != nullptr) {
            line += std::string(", \"") + cli.number_key +
                    "\": " + json_number(decode_single(fields.bytes[i]));
        }
        // The hex covers exactly row.length bytes of the field.
        line += ", \"bytes\": \"" + hex_of(fields.bytes[i], row.length) + "\"}";
    }
    return line + "}\n";
}

std::string json_error_line(const std::string& path, const std::string& error) {
    return "{" + json_file(path) + ", \"error\": " + json_string(error) + "}\n";
}
