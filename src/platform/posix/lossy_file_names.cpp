#include "platform/posix/lossy_file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// How many bytes the sequence that this lead byte starts has; 0 for a byte that cannot lead.
int sequence_length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The second byte is narrower after some leads: no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool valid_second_byte(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return is_continuation(second);
    }
}

// How many bytes from `at` are the valid start of a sequence: all of it when it is
// complete, fewer when it breaks off (its maximal subpart), 0 when the byte cannot lead.
std::size_t valid_prefix(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const int length = sequence_length(lead);
    if (length == 0) {
        return 0;
    }
    std::size_t taken = 1;
    while (taken < static_cast<std::size_t>(length) && at + taken < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at + taken]);
        if (taken == 1 ? !valid_second_byte(lead, byte) : !is_continuation(byte)) {
            break;
        }
        ++taken;
    }
    return taken;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

std::string utf8_with_replacements(std::string_view bytes, bool per_maximal_subpart) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t taken = valid_prefix(bytes, at);
        const auto length =
            static_cast<std::size_t>(sequence_length(static_cast<unsigned char>(bytes[at])));
        if (taken != 0 && taken == length) {
            text.append(bytes.substr(at, taken));
            at += taken;
        } else {
            text.append(kReplacement);
            at += per_maximal_subpart && taken != 0 ? taken : 1;
        }
    }
    return text;
}

std::string resolve_lossy_path(const std::string& dropped) {
    const std::size_t slash = dropped.rfind('/');
    if (slash == std::string::npos) {
        return dropped;
    }
    const std::string name = dropped.substr(slash + 1);
    if (name.find(kReplacement) == std::string::npos) {
        return dropped;
    }
    // Whatever lstat says: a lost name may be too long as dropped (three bytes for each
    // byte lost) and still name a file of the folder.
    struct stat status {};
    if (lstat(dropped.c_str(), &status) == 0) {
        return dropped;
    }
    const std::string folder = dropped.substr(0, slash + 1);
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        return dropped;
    }
    std::string match;
    int matches = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view entry_name = entry->d_name;
        if (utf8_with_replacements(entry_name, false) == name ||
            utf8_with_replacements(entry_name, true) == name) {
            match = entry_name;
            ++matches;
        }
    }
    return matches == 1 ? folder + match : dropped;
}
