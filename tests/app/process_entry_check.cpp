// The tool as it starts: its own process entry and WinMain, under a user locale with a decimal
// comma. A driver started with the application drops a file on the main window, reads the
// fields, edits one and writes; the numbers must be the tool's, with a point, which only the
// entry's pin gives. The exit code is the tool's: 0 once every check passed and the window was
// closed, 1 when a check failed.
#include <langinfo.h>
#include <locale.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/controls.h"
#include "paramfile/parameter_state.h"
#include "platform/qt/test_seams.h"
#include "platform/win32.h"
#include "support/edit_texts.h"
#include "support/fixture_files.h"
#include "support/message_box_recorder.h"
#include "support/wlp_bytes.h"

namespace {

constexpr int kTickMs = 10;
constexpr int kGiveUpTicks = 2000;

// Sun 90 and 45 degrees, exactly as the tool writes them, so that only the edited field moves.
Bytes panorama_file() {
    Bytes bytes = random_bytes(1000, 5);
    lay_fields(&bytes, {0.0f, 0.0f, "S1.bmp", 180.0f, 0.25f});
    put_single_bits(&bytes, wlp::kSunPosition, 0x3FC90FDB);
    put_single_bits(&bytes, wlp::kSunElevation, 0x3F490FDB);
    return bytes;
}

class Driver {
  public:
    Driver() : original_(panorama_file()), path_(folder_.make_file("pano.wlp", original_)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(kTickMs);
    }

  private:
    // Stops driving and removes the file; the process ends with the tool, and this with it.
    void finish() {
        timer_.stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_.path(), ignored);
    }

    // Ends the tool with code 1 after saying why.
    void fail(const std::string& why) {
        std::fprintf(stderr, "FAILED: %s\n", why.c_str());
        finish();
        PostQuitMessage(1);
    }

    bool expect(bool holds, const std::string& what) {
        if (!holds) {
            fail(what);
        }
        return holds;
    }

    // What the locale of the process is: the user's for characters, "C" for numbers. The user's
    // own must write a decimal comma, or nothing here would tell a pinned process from another.
    bool locale_is_pinned() {
        const char* wanted = std::getenv("VISTARO_TEST_LOCALE");
        if (!expect(wanted != nullptr, "VISTARO_TEST_LOCALE names no locale")) {
            return false;
        }
        const locale_t users = newlocale(LC_NUMERIC_MASK, wanted, locale_t{});
        const bool comma =
            users != locale_t{} && std::strcmp(nl_langinfo_l(RADIXCHAR, users), ",") == 0;
        if (users != locale_t{}) {
            freelocale(users);
        }
        return expect(comma, std::string(wanted) + " is not a locale with a decimal comma here") &&
               expect(std::string(std::setlocale(LC_CTYPE, nullptr)) == wanted,
                      std::string("LC_CTYPE is ") + std::setlocale(LC_CTYPE, nullptr) +
                          ", not the user's " + wanted) &&
               expect(std::string(std::setlocale(LC_NUMERIC, nullptr)) == "C",
                      std::string("LC_NUMERIC is ") + std::setlocale(LC_NUMERIC, nullptr)) &&
               expect(std::string(std::localeconv()->decimal_point) == ".",
                      std::string("the decimal point is ") + std::localeconv()->decimal_point);
    }

    static HWND shown_main_window() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowTitle() == "Vistaro v0.1") {
                return win32_test::window_of(top);
            }
        }
        return nullptr;
    }

    void tick() {
        if (++ticks_ == kGiveUpTicks) {
            fail("the tool did not get through the drop and the write in time");
            return;
        }
        switch (step_) {
            case 0:
                if (!boxes_.empty()) {
                    fail("the tool said: " + boxes_.take().front());
                    break;
                }
                window_ = shown_main_window();
                if (window_ != nullptr && locale_is_pinned()) {
                    PostMessageA(window_, WM_DROPFILES,
                                 reinterpret_cast<WPARAM>(win32_test::make_drop_handle({path_})),
                                 0);
                    ++step_;
                }
                break;
            case 1:
                if (!boxes_.empty()) {
                    fail("the drop said: " + boxes_.take().front());
                } else if (window_text(g_edit_fields[kPanoramaNameEdit]) == "S1.bmp" &&
                           expect(edit_texts() == std::vector<std::string>{"90", "45", "S1.bmp",
                                                                           "180.000", "0.250"},
                                  "shown: " + edit_texts()[3] + " and " + edit_texts()[4])) {
                    SetWindowTextA(g_edit_fields[kStartPositionEdit], "1.5");
                    QTest::mouseClick(win32_test::widget_of(g_write_button), Qt::LeftButton);
                    ++step_;
                }
                break;
            case 2:
                if (!boxes_.empty()) {
                    Bytes expected = original_;
                    put_single_bits(&expected, wlp::kStartPosition, 0x3FC00000);  // 1.5
                    const std::vector<std::string> shown = boxes_.take();
                    if (expect(shown == std::vector<std::string>{"Ok: Data is written"},
                               "the write said: " + shown.front()) &&
                        expect(read_file(path_) == expected, "the file holds other bytes")) {
                        finish();
                        PostMessageA(window_, WM_CLOSE, 0, 0);
                    }
                }
                break;
        }
    }

    FixtureFolder folder_;
    Bytes original_;
    std::string path_;
    MessageBoxRecorder boxes_;
    QTimer timer_;
    HWND window_ = nullptr;
    int step_ = 0;
    int ticks_ = 0;
};

// Made once the tool's loop runs, and gone with the application object, while the layer's
// hooks that its recorder holds still exist.
std::unique_ptr<Driver> driver;

// Runs as the application object is made, before the tool's entry goes on to WinMain.
void start_driver() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] { driver = std::make_unique<Driver>(); });
    qAddPostRoutine([] { driver.reset(); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start_driver)
