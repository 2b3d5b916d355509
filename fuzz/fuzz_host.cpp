#include "fuzz_host.h"

#include <sanitizer/lsan_interface.h>

#include <QApplication>
#include <QFontMetrics>
#include <cstdlib>
#include <cstring>

#include "paramfile/loader.h"
#include "paramfile/parameter_state.h"
#include "platform/numeric_locale.h"
#include "platform/qt/test_seams.h"
#include "support/edit_host.h"
#include "support/message_box_recorder.h"

namespace {

HWND g_host = nullptr;
MessageBoxRecorder* g_boxes = nullptr;

}  // namespace

void start_fuzz_application(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps the argc it is given; the process outlives every input.
    static QApplication* application = new QApplication(*argc, *argv);
    pin_numeric_locale();
    (void)application;
    {
        // Qt 6.11 keeps its FreeType data where LeakSanitizer cannot see it, so every face it
        // loads looks leaked. Made here, with leak checking off, that data counts as alive,
        // and so does all it holds later.
        __lsan::ScopedDisabler fonts_belong_to_qt;
        (void)QFontMetrics(QApplication::font()).height();
    }
    start_fuzz_files();
}

void start_fuzz_host(int* argc, char*** argv) {
    start_fuzz_application(argc, argv);
    g_host = make_edit_host();
    if (g_host == nullptr) {
        invariant_broken("host window with its edit fields made");
    }
    // Kept for the whole run, as the host window is.
    g_boxes = new MessageBoxRecorder;
}

HWND fuzz_host_window() {
    return g_host;
}

std::vector<std::string> take_boxes() {
    return g_boxes->take();
}

void drop_file(const std::string& path) {
    load_dropped_file(g_host, win32_test::make_drop_handle({path}));
}

FieldRecord record_of_file(const Bytes& file, const FieldRecord& before) {
    FieldRecord record = before;
    record.sun_position = get_single(file, wlp::kSunPosition);
    record.sun_elevation = get_single(file, wlp::kSunElevation);
    std::memcpy(record.panorama_name, file.data() + wlp::kPanoramaName.offset,
                wlp::kPanoramaName.length);
    record.start_position = get_single(file, wlp::kStartPosition);
    record.sizing_factor = get_single(file, wlp::kSizingFactor);
    return record;
}

Bytes file_with_record(const Bytes& file, const FieldRecord& record) {
    Bytes bytes = file;
    const std::string name(record.panorama_name, wlp::kPanoramaName.length);
    lay_fields(&bytes, {record.sun_position, record.sun_elevation, name, record.start_position,
                        record.sizing_factor});
    return bytes;
}
