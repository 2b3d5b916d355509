// What every fuzz target shares, with a window system or without: a private temporary folder,
// writes that cost no disk sync, and invariant checks that stop the run with the input saved.
#pragma once

#include <string>

// Makes the private temporary folder, removed at exit, and replaces the disk sync with one
// that does nothing. Call once, from LLVMFuzzerInitialize.
void start_fuzz_files();

// A path in the private temporary folder.
std::string fuzz_path(const std::string& name);

// Reports a broken invariant and aborts, so that libFuzzer keeps the input.
[[noreturn]] void invariant_broken(const char* what, const std::string& detail = "");

#define FUZZ_CHECK(condition, detail)               \
    do {                                            \
        if (!(condition)) {                         \
            invariant_broken(#condition, (detail)); \
        }                                           \
    } while (false)
