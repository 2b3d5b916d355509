#include "fuzz_checks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/posix/file_access_seams.h"

namespace {

std::filesystem::path g_directory;

void remove_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(g_directory, ignored);
}

}  // namespace

void start_fuzz_files() {
    // The invariants are about bytes, not durability: a disk sync per input would only slow
    // the search down.
    win32_test::set_data_sync([](int) { return 0; });

    std::string pattern = (std::filesystem::temp_directory_path() / "vistaro-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        invariant_broken("private temporary directory made");
    }
    g_directory = pattern;
    std::atexit(remove_directory);
}

std::string fuzz_path(const std::string& name) {
    return (g_directory / name).string();
}

void invariant_broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "\nINVARIANT BROKEN: %s %s\n", what, detail.c_str());
    std::abort();
}
