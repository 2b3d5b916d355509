// What the fuzz targets share: the window system they need, offscreen, and invariant checks
// that stop the run with the input saved.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "paramfile/field_record.h"
#include "platform/win32.h"
#include "support/edit_texts.h"
#include "support/wlp_bytes.h"

// Starts an offscreen QApplication and makes a private temporary directory. Call once, from
// LLVMFuzzerInitialize.
void start_fuzz_application(int* argc, char*** argv);

// Starts the application as above, then a host window with the seven edit fields in
// g_edit_fields; from then on message boxes are recorded instead of shown. Call once, from
// LLVMFuzzerInitialize.
void start_fuzz_host(int* argc, char*** argv);

HWND fuzz_host_window();

// A path in the private temporary directory.
std::string fuzz_path(const std::string& name);

// "caption: text" of each box shown since the last call.
std::vector<std::string> take_boxes();

// Loads the path as a drop on the host window does.
void drop_file(const std::string& path);

// The record as a load of `file` leaves it, starting from `before`.
FieldRecord record_of_file(const Bytes& file, const FieldRecord& before);

// `file` as a write of `record` leaves it: the five fields from the record, all 255 name
// bytes included.
Bytes file_with_record(const Bytes& file, const FieldRecord& record);

// Reports a broken invariant and aborts, so that libFuzzer keeps the input.
[[noreturn]] void invariant_broken(const char* what, const std::string& detail = "");

#define FUZZ_CHECK(condition, detail)               \
    do {                                            \
        if (!(condition)) {                         \
            invariant_broken(#condition, (detail)); \
        }                                           \
    } while (false)
