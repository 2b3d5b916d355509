// Makes the README's screenshot from the real window: a demo panorama file is dropped on it
// and the window is grabbed offscreen. Usage: vistaro_screenshot OUTPUT.png
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/main_window.h"
#include "paramfile/conversions.h"
#include "platform/numeric_locale.h"
#include "platform/qt/test_seams.h"
#include "platform/win32.h"
#include "support/fake_instance.h"
#include "support/wlp_bytes.h"

namespace {

// Builds a 1024-byte zeroed file holding the five fields: sun position 135 and elevation 25 (whole
// degrees, stored as radians), the name "S1.bmp", start 180 and sizing factor 0.25.
std::string write_demo_file() {
    Bytes bytes(1024, 0);
    lay_fields(&bytes, {whole_degrees_to_radians(135), whole_degrees_to_radians(25), "S1.bmp",
                        180.0f, 0.25f});
    const std::string path = (std::filesystem::temp_directory_path() / "demo.wlp").string();
    write_file(path, bytes);
    return path;
}

// Runs Qt's events, then drains the posted window messages, so the WM_DROPFILES posted below is
// handled before the window is grabbed.
void pump() {
    QApplication::processEvents();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, apart from 1 for a failed registration or save.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    // The last argument 0 keeps any platform the environment already chose.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    pin_numeric_locale();

    HINSTANCE instance = fake_instance();
    g_instance = instance;
    if (!register_main_window_class(instance)) {
        return 1;
    }
    HWND window = create_main_window(instance);
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);

    const std::string demo = write_demo_file();
    // The file arrives through the same message a real drop sends.
    PostMessageA(window, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(win32_test::make_drop_handle({demo})), 0);
    pump();

    // The grab is of the top-level widget around the window; a failed save makes the exit code 1.
    const bool saved = win32_test::widget_of(window)->window()->grab().save(argv[1]);
    DestroyWindow(window);
    pump();
    std::filesystem::remove(demo);
    return saved ? 0 : 1;
}
