// The process entry on Qt hosts: the application object, then the tool's own WinMain, then
// the layer's teardown while the application object still lives.
#include <QApplication>
#include <string>

#include "platform/numeric_locale.h"
#include "platform/qt/display_connection.h"
#include "platform/qt/layer_teardown.h"
#include "platform/win32.h"

struct HINSTANCE__ {
    int unused;
};

namespace {
HINSTANCE__ process_instance{};
}

int main(int argc, char** argv) {
    // The tool ignores its command line, and so does Qt: given the program's name alone, it takes
    // its platform options from the environment, as desktops set them. Qt keeps both for the
    // application object's life.
    static char program_name[] = "vistaro";
    static char* qt_arguments[] = {argc > 0 && argv[0] != nullptr ? argv[0] : program_name,
                                   nullptr};
    static int qt_argument_count = 1;
    watch_for_no_display();
    QApplication application(qt_argument_count, qt_arguments);
    display_reached();
    pin_numeric_locale();
    QApplication::setApplicationName(QStringLiteral("Vistaro"));
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            command_line += ' ';
        }
        command_line += argv[i];
    }
    const int exit_code = WinMain(&process_instance, nullptr, command_line.data(), SW_SHOWDEFAULT);
    free_layer();
    return exit_code;
}
