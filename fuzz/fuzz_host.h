// What the fuzz targets of the window share: the window system they need, offscreen, on the
// files and checks of fuzz_checks.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "paramfile/field_record.h"
#include "platform/win32.h"
#include "support/edit_texts.h"
#include "support/wlp_bytes.h"

// Starts an offscreen QApplication, then the fuzz files. Call once, from LLVMFuzzerInitialize.
void start_fuzz_application(int* argc, char*** argv);

// Starts the application as above, then a host window with the seven edit fields in
// g_edit_fields; from then on message boxes are recorded instead of shown. Call once, from
// LLVMFuzzerInitialize.
void start_fuzz_host(int* argc, char*** argv);

HWND fuzz_host_window();

// "caption: text" of each box shown since the last call.
std::vector<std::string> take_boxes();

// Loads the path as a drop on the host window does.
void drop_file(const std::string& path);

// The record as a load of `file` leaves it, starting from `before`.
FieldRecord record_of_file(const Bytes& file, const FieldRecord& before);

// `file` as a write of `record` leaves it: the five fields from the record, all 255 name
// bytes included.
Bytes file_with_record(const Bytes& file, const FieldRecord& record);
