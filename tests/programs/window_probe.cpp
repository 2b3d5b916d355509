// Runs the tool's own WinMain on the platform the environment picks (X11, Wayland) and reports,
// once the main window is shown and exposed, what the desktop got: the platform, the window's
// title, client and outer size and font, and the font, style and colours the desktop set. Then
// it closes the window with WM_CLOSE, as the close button would, and exits with WinMain's code.
#include <QApplication>
#include <QFontInfo>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "platform/numeric_locale.h"
#include "platform/qt/test_seams.h"
#include "platform/win32.h"
#include "support/fake_instance.h"

namespace {

constexpr int kPollMs = 20;
constexpr int kGiveUpMs = 20000;

// The client area is the child widget that stands for the same window handle.
QWidget* client_area(QWidget* top, HWND window) {
    for (QWidget* child : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (win32_test::window_of(child) == window) {
            return child;
        }
    }
    return nullptr;
}

void report(QWidget* top, HWND window) {
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    const QWidget* client = client_area(top, window);
    const QFontInfo window_font(top->font());
    const QFont desktop_font = QApplication::font();
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("title %s\n", qPrintable(top->windowHandle()->title()));
    std::printf("window-text %s\n", title);
    std::printf("client %dx%d\n", client != nullptr ? client->width() : -1,
                client != nullptr ? client->height() : -1);
    std::printf("outer %dx%d\n", top->windowHandle()->width(), top->windowHandle()->height());
    std::printf("window-font %s %dpx\n", qPrintable(window_font.family()), window_font.pixelSize());
    std::printf("desktop-font %s %gpt\n", qPrintable(desktop_font.family()),
                desktop_font.pointSizeF());
    std::printf("desktop-style %s\n", qPrintable(QApplication::style()->name()));
    std::printf("desktop-window-colour %s\n",
                qPrintable(QApplication::palette().color(QPalette::Window).name()));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    pin_numeric_locale();

    static bool shown = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&watcher] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            HWND window = win32_test::window_of(top);
            if (window == nullptr || !top->isVisible() || !top->windowHandle()->isExposed()) {
                continue;
            }
            watcher.stop();
            shown = true;
            report(top, window);
            PostMessageA(window, WM_CLOSE, 0, 0);
            return;
        }
    });
    watcher.start(kPollMs);
    QTimer::singleShot(kGiveUpMs, [] {
        std::fprintf(stderr, shown ? "window_probe: the tool did not end after WM_CLOSE\n"
                                   : "window_probe: the window was never shown\n");
        std::_Exit(3);
    });

    char command_line[] = "";
    const int code = WinMain(fake_instance(), nullptr, command_line, SW_SHOWDEFAULT);
    std::printf("exit %d\n", code);
    return code;
}
