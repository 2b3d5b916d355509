// vistaro-cli's own run_cli on hostile command lines, files and file names, under the C and
// the C.UTF-8 character sets with the numbers pinned. An input is sections split at
// kSeparator: the arguments (split at NUL bytes), the bytes of the files A and B and of a
// reference R, and the names of those three (split at NUL bytes). Arguments name files only
// through placeholders for what the target makes in its private folder: {A}, {B}, {R}, {L} a
// hard link to A, {M} a name nothing has, {D} a folder and {F} a FIFO. An input whose command
// line would open any other file is not run.
//
// For every input: the exit status is 0, 1 or 2; nothing printed can drive a terminal; plain
// output reads back to the path's and the name field's bytes; --json is one object a line with
// the keys of the man page and the file's own bytes; show changes nothing; set and copy change
// a file only in the fields named, as the values say, and only where its line was printed; a
// dry run prints what the write then prints, and writes nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "cli_output_checks.h"
#include "fuzz_checks.h"
#include "platform/numeric_locale.h"
#include "support/wlp_bytes.h"
#include "text/windows_1252.h"

namespace {

const std::string kSeparator("\0--8<--\0", 8);
constexpr std::size_t kLongestFile = 4096;
constexpr int kMadeFiles = 3;  // A, B and R

// The fields in the order of the table of `set`'s options, with what the man page calls them
// and the window names them.
struct Field {
    wlp::FieldSpan span;
    const char* json_key;
    const char* number_key;  // null for the name
    const char* window_name;
};

const Field kFields[] = {
    {wlp::kSunPosition, "sun_position", "radians", "Sun position"},
    {wlp::kSunElevation, "sun_elevation", "radians", "Sun elevation"},
    {wlp::kPanoramaName, "panorama_file", nullptr, "Panorama file"},
    {wlp::kStartPosition, "start_position", "value", "Starting position"},
    {wlp::kSizingFactor, "sizing_factor", "value", "Sizing factor"},
};
constexpr int kNameField = 2;

enum class Kind { kRegular, kMissing, kFolder, kFifo };

// What a placeholder stands for; `file` is the made file's index, shared by A and its link.
struct Target {
    std::string placeholder;
    std::string path;
    Kind kind;
    int file;
};

struct Layout {
    std::vector<std::string> arguments;  // placeholders replaced
    std::vector<Target> targets;
    bool present[kMadeFiles];
    Bytes bytes[kMadeFiles];
};

std::string g_run_folder;
std::string g_folder;
std::string g_fifo;
std::string g_missing;
std::string g_link;

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + separator.size();
    }
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A name for a made file in the run folder: the input's bytes with no slash, or `fallback`.
std::string file_name(const std::string& wanted, const char* fallback,
                      const std::vector<std::string>& taken) {
    std::string name;
    for (const char c : wanted.substr(0, 200)) {
        name.push_back(c == '/' ? '_' : c);
    }
    if (name.empty() || name == "." || name == "..") {
        name = fallback;
    }
    while (std::find(taken.begin(), taken.end(), name) != taken.end()) {
        name = "_" + name;
    }
    return name;
}

// Each placeholder replaced by its path, in one pass, so that no path is read again.
std::string expanded(const std::string& argument, const std::vector<Target>& targets) {
    std::string out;
    std::size_t at = 0;
    while (at < argument.size()) {
        const Target* found = nullptr;
        for (const Target& target : targets) {
            if (argument.compare(at, target.placeholder.size(), target.placeholder) == 0) {
                found = &target;
            }
        }
        if (found != nullptr) {
            out += found->path;
            at += found->placeholder.size();
        } else {
            out.push_back(argument[at++]);
        }
    }
    return out;
}

Layout layout_of(const unsigned char* data, std::size_t size) {
    const std::vector<std::string> sections =
        split(std::string(reinterpret_cast<const char*>(data), size), kSeparator);
    Layout layout = {};
    const std::vector<std::string> names =
        sections.size() > 4 ? split(sections[4], std::string(1, '\0')) : std::vector<std::string>();
    const char* const fallbacks[kMadeFiles] = {"a.wlp", "b.wlp", "ref.wlp"};
    const char* const placeholders[kMadeFiles] = {"{A}", "{B}", "{R}"};
    std::vector<std::string> taken;
    for (int i = 0; i < kMadeFiles; ++i) {
        layout.present[i] = sections.size() > static_cast<std::size_t>(i + 1);
        if (layout.present[i]) {
            const std::string& bytes = sections[i + 1];
            layout.bytes[i].assign(bytes.begin(),
                                   bytes.begin() + std::min(bytes.size(), kLongestFile));
        }
        taken.push_back(
            file_name(i < static_cast<int>(names.size()) ? names[i] : "", fallbacks[i], taken));
        layout.targets.push_back({placeholders[i], g_run_folder + "/" + taken.back(),
                                  layout.present[i] ? Kind::kRegular : Kind::kMissing,
                                  layout.present[i] ? i : -1});
    }
    layout.targets.push_back({"{L}", g_link, layout.present[0] ? Kind::kRegular : Kind::kMissing,
                              layout.present[0] ? 0 : -1});
    layout.targets.push_back({"{M}", g_missing, Kind::kMissing, -1});
    layout.targets.push_back({"{D}", g_folder, Kind::kFolder, -1});
    layout.targets.push_back({"{F}", g_fifo, Kind::kFifo, -1});
    if (!sections[0].empty()) {
        for (const std::string& argument : split(sections[0], std::string(1, '\0'))) {
            layout.arguments.push_back(expanded(argument, layout.targets));
        }
    }
    return layout;
}

const Target* target_of(const Layout& layout, const std::string& path) {
    for (const Target& target : layout.targets) {
        if (target.path == path) {
            return &target;
        }
    }
    return nullptr;
}

// Whether every file the command line opens is one the target made.
bool opens_only_made_files(const Layout& layout, const CommandLine& line) {
    for (const std::string& path : line.files) {
        if (target_of(layout, path) == nullptr) {
            return false;
        }
    }
    return line.command != Command::kCopy || target_of(layout, line.reference) != nullptr;
}

void make_files(const Layout& layout) {
    for (int i = 0; i < kMadeFiles; ++i) {
        if (layout.present[i]) {
            FUZZ_CHECK(write_file(layout.targets[i].path, layout.bytes[i]), layout.targets[i].path);
        }
    }
    if (layout.present[0]) {
        FUZZ_CHECK(link(layout.targets[0].path.c_str(), g_link.c_str()) == 0, std::strerror(errno));
    }
}

void remove_files(const Layout& layout) {
    for (int i = 0; i < kMadeFiles; ++i) {
        unlink(layout.targets[i].path.c_str());
    }
    unlink(g_link.c_str());
}

// The words a file is refused with when it is opened, or "" when it holds every field.
std::string failure_of(const Layout& layout, const Target& target) {
    switch (target.kind) {
        case Kind::kMissing:
            return "File open error (No such file or directory)";
        case Kind::kFolder:
            return "File open error (Is a directory)";
        case Kind::kFifo:
            return "File open error (Not a regular file)";
        case Kind::kRegular:
            break;
    }
    return static_cast<long>(layout.bytes[target.file].size()) < wlp::kShortestFile
               ? "File too short for a wlp file"
               : "";
}

std::string name_of(const Bytes& bytes) {
    const auto start = bytes.begin() + wlp::kPanoramaName.offset;
    return std::string(start, std::find(start, start + wlp::kPanoramaName.length, '\0'));
}

std::string hex_of(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += kHex[static_cast<unsigned char>(c) >> 4];
        hex += kHex[c & 0xF];
    }
    return hex;
}

std::string span_of(const Bytes& bytes, wlp::FieldSpan span) {
    return std::string(bytes.begin() + span.offset, bytes.begin() + span.offset + span.length);
}

struct Run {
    int status;
    std::string out;
    std::string err;
};

Run run(const std::vector<std::string>& arguments) {
    Run result = {};
    const Console console = {
        [&result](const std::string& text) { result.out += text; },
        [&result](const std::string& text) { result.err += text; },
    };
    result.status = run_cli(arguments, console);
    return result;
}

// Runs the command line and checks what holds for any: the status, and output that a terminal
// may be handed whole, its escapes all of the four kinds outside JSON.
Run checked_run(const std::vector<std::string>& arguments, bool utf8, bool json) {
    const Run result = run(arguments);
    FUZZ_CHECK(result.status >= 0 && result.status <= 2, std::to_string(result.status));
    std::string problem;
    FUZZ_CHECK(safe_for_terminal(result.err, utf8, &problem), problem + " | " + result.err);
    std::string ignored;
    FUZZ_CHECK(read_plain_escapes(result.err, &ignored), result.err);
    // JSON is UTF-8 whatever the locale.
    FUZZ_CHECK(safe_for_terminal(result.out, utf8 || json, &problem), problem + " | " + result.out);
    FUZZ_CHECK(json || read_plain_escapes(result.out, &ignored), result.out);
    return result;
}

std::vector<std::string> lines_of(const std::string& text) {
    FUZZ_CHECK(text.empty() || text.back() == '\n', text);
    std::vector<std::string> lines = split(text, "\n");
    lines.pop_back();
    return lines;
}

// One line of plain output: six columns, the first reading back to the path, the name column
// to the name field's bytes up to its NUL.
void check_plain_line(const std::string& line, const std::string& path, const Bytes& bytes) {
    const std::vector<std::string> columns = split(line, "\t");
    FUZZ_CHECK(columns.size() == 6, line);
    std::string read;
    FUZZ_CHECK(read_plain_escapes(columns[0], &read) && read == path, line);
    FUZZ_CHECK(read_shown_name(columns[3], &read) && read == name_of(bytes), line);
}

void check_error_line(const std::string& line, const std::string& path,
                      const std::string& message) {
    const std::string prefix = "vistaro-cli: ";
    const std::string suffix = ": " + message;
    FUZZ_CHECK(starts_with(line, prefix) && ends_with(line, suffix) &&
                   line.size() >= prefix.size() + suffix.size(),
               line + " | " + message);
    std::string read;
    FUZZ_CHECK(
        read_plain_escapes(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()),
                           &read) &&
            read == path,
        line);
}

// The shortest text printf gives with as few significant digits as read back as the same
// single.
std::string shortest_printf(float value) {
    for (int digits = 1;; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const float read = std::strtof(text, nullptr);
        if (std::memcmp(&read, &value, sizeof read) == 0 || digits == 9) {
            return text;
        }
    }
}

std::vector<std::string> sorted(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// One line of `show --json`: the file, then its fields or its failure.
void check_json_line(const std::string& line, const std::string& path, const Bytes* bytes,
                     const std::string& failure) {
    Json object;
    std::string problem;
    FUZZ_CHECK(parse_json(line, &object, &problem), problem + " | " + line);
    FUZZ_CHECK(object.kind == Json::Kind::kObject, line);
    std::u32string ignored;
    const bool utf8_path = decode_strict_utf8(path, &ignored);
    std::vector<std::string> keys = {"file"};
    if (!utf8_path) {
        keys.push_back("file_hex");
    }
    if (!failure.empty()) {
        keys.push_back("error");
    } else {
        for (const Field& field : kFields) {
            keys.push_back(field.json_key);
        }
    }
    FUZZ_CHECK(sorted(object.keys) == sorted(keys), line);
    const Json& file = *json_member(object, "file");
    FUZZ_CHECK(file.kind == Json::Kind::kString && (!utf8_path || file.text == path), line);
    if (!utf8_path) {
        const Json& file_hex = *json_member(object, "file_hex");
        FUZZ_CHECK(file_hex.kind == Json::Kind::kString && file_hex.text == hex_of(path), line);
    }
    if (!failure.empty()) {
        const Json& error = *json_member(object, "error");
        FUZZ_CHECK(error.kind == Json::Kind::kString && error.text == failure, line);
        return;
    }
    for (const Field& field : kFields) {
        const Json& value = *json_member(object, field.json_key);
        std::vector<std::string> value_keys = {"shown", "bytes"};
        if (field.number_key != nullptr) {
            value_keys.push_back(field.number_key);
        }
        FUZZ_CHECK(value.kind == Json::Kind::kObject && sorted(value.keys) == sorted(value_keys),
                   line);
        const Json& hex = *json_member(value, "bytes");
        FUZZ_CHECK(
            hex.kind == Json::Kind::kString && hex.text == hex_of(span_of(*bytes, field.span)),
            field.json_key);
        const Json& shown = *json_member(value, "shown");
        FUZZ_CHECK(shown.kind == Json::Kind::kString, line);
        if (field.number_key == nullptr) {
            // Each character back through Windows-1252 gives the name's bytes.
            std::u32string characters;
            FUZZ_CHECK(decode_strict_utf8(shown.text, &characters), line);
            std::string name;
            for (const char32_t c : characters) {
                unsigned char byte = 0;
                FUZZ_CHECK(windows_1252_byte(c, &byte), line);
                name.push_back(static_cast<char>(byte));
            }
            FUZZ_CHECK(name == name_of(*bytes), line);
            continue;
        }
        // The shortest decimal that reads back as the same single, or null.
        const float single = get_single(*bytes, field.span);
        const Json& number = *json_member(value, field.number_key);
        if (!std::isfinite(single)) {
            FUZZ_CHECK(number.kind == Json::Kind::kNull, line);
            continue;
        }
        FUZZ_CHECK(number.kind == Json::Kind::kNumber, line);
        const float read = std::strtof(number.text.c_str(), nullptr);
        FUZZ_CHECK(std::memcmp(&read, &single, sizeof read) == 0, number.text);
        FUZZ_CHECK(number.text.size() <= shortest_printf(single).size(), number.text);
    }
}

// Every file as made, or as `expected` says for the files it names.
void check_files(const Layout& layout, const Bytes expected[kMadeFiles], const std::string& what) {
    for (int i = 0; i < kMadeFiles; ++i) {
        if (layout.present[i]) {
            const Bytes now = read_file(layout.targets[i].path);
            FUZZ_CHECK(now.size() == layout.bytes[i].size(), what);
            const long wrong = first_difference(now, expected[i]);
            FUZZ_CHECK(wrong == -1, what + ": offset " + std::to_string(wrong));
        }
    }
}

void check_show(const Layout& layout, const CommandLine& line, const Run& result) {
    std::vector<std::string> out = lines_of(result.out);
    std::vector<std::string> err = lines_of(result.err);
    std::size_t out_at = 0;
    std::size_t err_at = 0;
    bool failed = false;
    for (const std::string& path : line.files) {
        const Target& target = *target_of(layout, path);
        const std::string failure = failure_of(layout, target);
        const Bytes* bytes = failure.empty() ? &layout.bytes[target.file] : nullptr;
        failed = failed || !failure.empty();
        if (!failure.empty()) {
            FUZZ_CHECK(err_at < err.size(), path);
            check_error_line(err[err_at++], path, failure);
        }
        if (line.json) {
            FUZZ_CHECK(out_at < out.size(), path);
            check_json_line(out[out_at++], path, bytes, failure);
        } else if (failure.empty()) {
            FUZZ_CHECK(out_at < out.size(), path);
            check_plain_line(out[out_at++], path, *bytes);
        }
    }
    FUZZ_CHECK(out_at == out.size() && err_at == err.size(), result.out + result.err);
    FUZZ_CHECK(result.status == (failed ? 1 : 0), std::to_string(result.status));
    check_files(layout, layout.bytes, "show changes nothing");
}

// The bytes `set` stores for a name typed in the locale's character set, UTF-8 or, under C,
// ASCII alone; or, when it is refused, how the refusal goes on after the field's name.
std::string name_refusal(const char* text, bool utf8, Bytes* bytes) {
    const std::string typed = text;
    std::string name;
    std::size_t at = 0;
    while (at < typed.size()) {
        // One character at a time, as the system reads it: the first that fails is named.
        const auto lead = static_cast<unsigned char>(typed[at]);
        const std::size_t length = !utf8 || lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::u32string character;
        if (!utf8 && lead >= 0x80) {
            return " (the name is not ASCII and the locale is C;";
        }
        if (!decode_strict_utf8(typed.substr(at, length), &character)) {
            return " (the name is not valid UTF-8)\n";
        }
        unsigned char byte = 0;
        if (!windows_1252_byte(character[0], &byte) || byte == 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character[0]));
            return std::string(" (") + code + " cannot be stored in Windows-1252)\n";
        }
        name.push_back(static_cast<char>(byte));
        at += length;
    }
    if (name.empty() || name.size() > 255) {
        return name.empty() ? " (empty)\n" : " (longer than 255 bytes)\n";
    }
    bytes->assign(name.begin(), name.end());
    if (name.size() < 255) {
        bytes->push_back(0);
    }
    return "";
}

// What `set` writes for each field it names, read by the rules of the man page; false with the
// start of what it says of the first field refused.
bool set_values(const CommandLine& line, bool utf8, std::string values[5], std::string* refusal) {
    for (int i = 0; i < 5; ++i) {
        const char* text = line.fields.texts[i];
        if (text == nullptr) {
            continue;
        }
        char* end = nullptr;
        std::string refused_as;
        Bytes bytes(4);
        if (i == 0 || i == 1) {
            const long degrees = std::strtol(text, &end, 0);
            const bool good =
                end != text && *end == '\0' && degrees >= 0 && degrees <= (i == 0 ? 360 : 90);
            refused_as = good ? "" : "\n";
            put_single(&bytes, {0, 4}, stored_sun_angle(good ? degrees : 0));
        } else if (i == kNameField) {
            refused_as = name_refusal(text, utf8, &bytes);
        } else {
            const double value = std::strtod(text, &end);
            const bool good = end != text && *end == '\0' &&
                              (i == 3 ? value >= 1.0 && value <= 360.0
                                      : std::isfinite(value) && std::fabs(value) < 0x1.ffffffp+127);
            const double clamped = std::fmin(std::fabs(value), FLT_MAX);
            refused_as = good ? "" : "\n";
            put_single(&bytes, {0, 4},
                       good ? static_cast<float>(std::copysign(clamped, value)) : 0);
        }
        if (!refused_as.empty()) {
            *refusal =
                std::string("vistaro-cli: Invalid value: ") + kFields[i].window_name + refused_as;
            return false;
        }
        values[i].assign(bytes.begin(), bytes.end());
    }
    return true;
}

// The arguments with the --dry-run that sets the flag taken out.
std::vector<std::string> without_dry_run(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::vector<std::string> rest = arguments;
        rest.erase(rest.begin() + static_cast<long>(i));
        CommandLine line;
        std::string usage_error;
        if (arguments[i] == "--dry-run" && parse_command_line(rest, &line, &usage_error) &&
            !line.dry_run) {
            return rest;
        }
    }
    invariant_broken("a dry run's --dry-run found");
}

// Runs `set` or `copy` on the files as made and checks the status, what is printed and every
// file's bytes against what the command line and the files say. Returns the lines printed for
// the files written, or that a dry run says it would print.
std::vector<std::string> check_edit(const Layout& layout, const std::vector<std::string>& arguments,
                                    const CommandLine& line, bool utf8) {
    const Run result = checked_run(arguments, utf8, false);
    const std::string context = result.out + result.err;
    std::vector<std::string> out = lines_of(result.out);
    std::vector<std::string> err = lines_of(result.err);
    const bool copy = line.command == Command::kCopy;
    const Target* reference = copy ? target_of(layout, line.reference) : nullptr;

    // Refusals before any file is opened: a bad value, a reference that cannot be read, or one
    // whose named fields the window would not write back as it shows them.
    std::string values[5];
    std::string refusal;
    const std::string reference_failure = copy ? failure_of(layout, *reference) : "";
    bool may_refuse = true;
    bool must_refuse = true;
    if (!copy) {
        must_refuse = may_refuse = !set_values(line, utf8, values, &refusal);
    } else if (reference_failure.empty()) {
        must_refuse = false;
        const Bytes& ref = layout.bytes[reference->file];
        for (int i = 0; i < 5; ++i) {
            const bool unusable = i == kNameField
                                      ? ref[wlp::kPanoramaName.offset] == 0
                                      : !std::isfinite(get_single(ref, kFields[i].span));
            must_refuse = must_refuse || (line.copied[i] && unusable);
            values[i] = span_of(ref, kFields[i].span);
        }
    }
    FUZZ_CHECK(result.status == 2 ? may_refuse : !must_refuse, context);
    if (result.status == 2) {
        FUZZ_CHECK(result.out.empty() && err.size() == 1, context);
        if (!copy) {
            FUZZ_CHECK(starts_with(result.err, refusal), refusal + " | " + context);
        } else if (!reference_failure.empty()) {
            check_error_line(err[0], line.reference, reference_failure);
        } else {
            const std::size_t at = err[0].rfind(": Invalid value: ");
            FUZZ_CHECK(at != std::string::npos, context);
            bool named = false;
            for (int i = 0; i < 5; ++i) {
                named =
                    named || (line.copied[i] && err[0].substr(at + 17) == kFields[i].window_name);
            }
            FUZZ_CHECK(named, context);
            check_error_line(err[0], line.reference, err[0].substr(at + 2));
        }
        check_files(layout, layout.bytes, "a refused command changes nothing");
        return {};
    }

    // Each file in turn: refused with its own message, left alone as the reference, or written.
    Bytes expected[kMadeFiles];
    std::copy(layout.bytes, layout.bytes + kMadeFiles, expected);
    std::vector<std::string> printed;
    std::vector<std::pair<std::string, int>> written;  // each printed line's path and file
    std::size_t out_at = 0;
    std::size_t err_at = 0;
    bool failed = false;
    for (const std::string& path : line.files) {
        const Target& target = *target_of(layout, path);
        const std::string failure = failure_of(layout, target);
        if (copy && target.file == reference->file) {
            FUZZ_CHECK(err_at < err.size(), context);
            check_error_line(err[err_at++], path, "the reference itself, left as it is");
            continue;
        }
        if (!failure.empty()) {
            failed = true;
            FUZZ_CHECK(err_at < err.size(), context);
            check_error_line(err[err_at++], path, failure);
            continue;
        }
        Bytes& after = expected[target.file];
        Bytes edited = layout.bytes[target.file];
        for (int i = 0; i < 5; ++i) {
            const bool named = copy ? line.copied[i] : line.fields.texts[i] != nullptr;
            if (named) {
                std::copy(values[i].begin(), values[i].end(),
                          edited.begin() + kFields[i].span.offset);
            }
        }
        if (!line.dry_run) {
            after = edited;
        }
        if (line.quiet) {
            continue;
        }
        FUZZ_CHECK(out_at + (line.dry_run ? 2 : 1) <= out.size(), context);
        if (line.dry_run) {
            FUZZ_CHECK(starts_with(out[out_at], "old\t") && starts_with(out[out_at + 1], "new\t"),
                       context);
            check_plain_line(out[out_at].substr(4), path, layout.bytes[target.file]);
            check_plain_line(out[out_at + 1].substr(4), path, edited);
            written.push_back({out[out_at].substr(4), target.file});
            printed.push_back(out[out_at + 1].substr(4));
            out_at += 2;
        } else {
            check_plain_line(out[out_at], path, edited);
            written.push_back({out[out_at], target.file});
            printed.push_back(out[out_at++]);
        }
    }
    FUZZ_CHECK(out_at == out.size() && err_at == err.size(), context);
    FUZZ_CHECK(result.status == (failed ? 1 : 0), context);
    check_files(layout, expected, line.dry_run ? "a dry run writes nothing" : "only named fields");

    // Each line printed is what show prints for the file now: after the write, or for a dry
    // run's old line, as it still is.
    for (const auto& [line_printed, file] : written) {
        const std::size_t tab = line_printed.find('\t');
        const Run shown = checked_run({"show", "--", layout.targets[file].path}, utf8, false);
        FUZZ_CHECK(shown.status == 0, shown.err);
        FUZZ_CHECK(shown.out.substr(shown.out.find('\t')) == line_printed.substr(tab) + "\n",
                   line_printed + " | " + shown.out);
    }

    if (line.dry_run) {
        // The same command without --dry-run prints what the dry run said it would.
        const std::vector<std::string> real_arguments = without_dry_run(arguments);
        CommandLine real;
        std::string usage_error;
        parse_command_line(real_arguments, &real, &usage_error);
        FUZZ_CHECK(check_edit(layout, real_arguments, real, utf8) == printed, context);
    }
    return printed;
}

void check_run(const Layout& layout, const CommandLine* line, bool utf8) {
    if (line != nullptr && (line->command == Command::kSet || line->command == Command::kCopy)) {
        check_edit(layout, layout.arguments, *line, utf8);
        return;
    }
    const bool json = line != nullptr && line->json;
    const Run result = checked_run(layout.arguments, utf8, json);
    const std::string context = result.out + result.err;
    if (line == nullptr) {
        FUZZ_CHECK(result.status == 2 && result.out.empty(), context);
        FUZZ_CHECK(starts_with(result.err, "vistaro-cli: ") &&
                       result.err.find("\nUsage: vistaro-cli") != std::string::npos,
                   context);
        check_files(layout, layout.bytes, "bad usage changes nothing");
    } else if (line->command == Command::kShow) {
        check_show(layout, *line, result);
    } else {
        FUZZ_CHECK(result.status == 0 && result.err.empty(), context);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start_fuzz_files();
    pin_numeric_locale();
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        invariant_broken("the C.UTF-8 locale is installed");
    }
    g_run_folder = fuzz_path("run");
    g_folder = fuzz_path("folder.wlp");
    g_fifo = fuzz_path("fifo.wlp");
    g_missing = fuzz_path("missing.wlp");
    g_link = fuzz_path("link.wlp");
    if (mkdir(g_run_folder.c_str(), 0755) != 0 || mkdir(g_folder.c_str(), 0755) != 0 ||
        mkfifo(g_fifo.c_str(), 0644) != 0) {
        invariant_broken("the private folder's entries made", std::strerror(errno));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const Layout layout = layout_of(data, size);
    CommandLine line;
    std::string usage_error;
    const bool parsed = parse_command_line(layout.arguments, &line, &usage_error);
    if (parsed && !opens_only_made_files(layout, line)) {
        return -1;
    }
    for (const char* locale : {"C", "C.UTF-8"}) {
        std::setlocale(LC_CTYPE, locale);
        make_files(layout);
        check_run(layout, parsed ? &line : nullptr, std::strcmp(locale, "C.UTF-8") == 0);
        remove_files(layout);
    }
    return 0;
}
