#include "cli/shown_values.h"

#include "cli/json_text.h"
#include "cli/shown_text.h"
#include "paramfile/conversions.h"
#include "platform/cli_text.h"

namespace {

// The texts the window's edit fields take after a drop.
struct ShownTexts {
    char sun_position[kTextBufferSize];
    char sun_elevation[kTextBufferSize];
    std::string panorama_name;
    char start_position[kTextBufferSize];
    char sizing_factor[kTextBufferSize];
};

ShownTexts shown_texts(const FieldRecord& record) {
    ShownTexts texts;
    format_whole_degrees(record.sun_position, texts.sun_position);
    format_whole_degrees(record.sun_elevation, texts.sun_elevation);
    texts.panorama_name = record.panorama_name;  // up to its NUL; the record ends in one
    format_three_decimals(record.start_position, texts.start_position);
    format_three_decimals(record.sizing_factor, texts.sizing_factor);
    return texts;
}

std::string json_file(const std::string& path) {
    std::string utf8;
    std::string out = "\"file\": ";
    if (path_in_utf8(path, &utf8)) {
        out += json_string(utf8);
    } else {
        out += json_string(utf8) + ", \"file_hex\": \"" +
               hex_of(reinterpret_cast<const unsigned char*>(path.data()), path.size()) + "\"";
    }
    return out;
}

std::string json_single(const char* key, const char* shown, const char* number_key, float value,
                        const unsigned char* bytes) {
    return std::string(", \"") + key + "\": {\"shown\": " + json_string(shown) + ", \"" +
           number_key + "\": " + json_number(value) + ", \"bytes\": \"" +
           hex_of(bytes, kSingleFloatLength) + "\"}";
}

}  // namespace

std::string plain_line(const std::string& path, const WlpFieldBytes& fields) {
    const ShownTexts texts = shown_texts(record_of(fields));
    return shown_path(path) + '\t' + texts.sun_position + '\t' + texts.sun_elevation + '\t' +
           shown_name(texts.panorama_name) + '\t' + texts.start_position + '\t' +
           texts.sizing_factor + '\n';
}

std::string json_line(const std::string& path, const WlpFieldBytes& fields) {
    const FieldRecord record = record_of(fields);
    const ShownTexts texts = shown_texts(record);
    return "{" + json_file(path) +
           json_single("sun_position", texts.sun_position, "radians", record.sun_position,
                       fields.bytes[0]) +
           json_single("sun_elevation", texts.sun_elevation, "radians", record.sun_elevation,
                       fields.bytes[1]) +
           ", \"panorama_file\": {\"shown\": " + json_string(name_in_utf8(texts.panorama_name)) +
           ", \"bytes\": \"" + hex_of(fields.bytes[2], kPanoramaNameLength) + "\"}" +
           json_single("start_position", texts.start_position, "value", record.start_position,
                       fields.bytes[3]) +
           json_single("sizing_factor", texts.sizing_factor, "value", record.sizing_factor,
                       fields.bytes[4]) +
           "}\n";
}

std::string json_error_line(const std::string& path, const std::string& error) {
    return "{" + json_file(path) + ", \"error\": " + json_string(error) + "}\n";
}
