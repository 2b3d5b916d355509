/*
 * Holds back Qt's log messages while the application object is made, so that a failure to reach a
 * display can be reported in one line. watch_for_no_display creates the held list and installs
 * hold_message, and display_reached must come after it: it restores the previous handler, replays
 * the held messages to it and frees the list.
 */
#include "platform/qt/display_connection.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The context's strings are copied into byte arrays so that they outlive the handler call that
// gave them.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QtMessageHandler g_previous_handler = nullptr;
std::vector<HeldMessage>* g_held = nullptr;

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to the empty string counts as unset.
    return value != nullptr && *value != '\0';
}

// Why Qt could not connect: the environment names no display, or what the platform said of
// the one it names (Qt's own lines about its plugins follow that and say less).
QByteArray no_display_reason() {
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY")) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    const HeldMessage* said = nullptr;
    for (const HeldMessage& message : *g_held) {
        if (message.type == QtDebugMsg || message.type == QtInfoMsg) {
            continue;
        }
        // The first warning or worse is chosen, unless it came from "qt.qpa.plugin"; then the next
        // message of another category replaces it.
        if (said == nullptr ||
            (said->category == "qt.qpa.plugin" && message.category != said->category)) {
            said = &message;
        }
    }
    if (said == nullptr) {
        return "the display that DISPLAY or WAYLAND_DISPLAY names cannot be reached";
    }
    // Only the first line of the chosen message is used, trimmed.
    return said->text.section(QLatin1Char('\n'), 0, 0).trimmed().toLocal8Bit();
}

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "vistaro: no display to open a window on (%s)\n",
                     no_display_reason().constData());
        std::fflush(stderr);
        // _Exit ends the process without an abort, and without running atexit handlers or static
        // destructors.
        std::_Exit(1);
    }
    // g_held is only valid between watch_for_no_display and display_reached.
    g_held->push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

void watch_for_no_display() {
    g_held = new std::vector<HeldMessage>;
    g_previous_handler = qInstallMessageHandler(hold_message);
}

void display_reached() {
    // The previous handler is restored before the list is freed, so hold_message cannot run
    // against a null list.
    qInstallMessageHandler(g_previous_handler);
    for (const HeldMessage& message : *g_held) {
        // A message that named no category is passed on with none, as Qt made it.
        const QMessageLogContext context(
            message.file.constData(), message.line, message.function.constData(),
            message.category.isNull() ? nullptr : message.category.constData());
        if (g_previous_handler != nullptr) {
            g_previous_handler(message.type, context, message.text);
        } else {
            std::fprintf(stderr, "%s\n", qUtf8Printable(message.text));
        }
    }
    delete g_held;
    g_held = nullptr;
}
