// The real main window driven through the window layer by random sequences of user actions:
// typed keys, input-method commits, pastes along each path, drops of real, short and missing
// files (through the drop handle and through a real drop event), clicks, boxes answered or
// really opened and closed, and the window closed and made again. For any sequence: no crash,
// no sanitizer report, and no byte of a dropped file changes unless "Data is written" was
// shown while it was loaded, and then only inside the five fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/main_window.h"
#include "fuzz_host.h"
#include "paramfile/parameter_state.h"
#include "platform/qt/test_seams.h"
#include "support/fake_instance.h"
#include "support/message_box_recorder.h"

namespace {

constexpr std::size_t kMaxSteps = 64;
constexpr std::size_t kFixtureSize = 1200;
constexpr std::size_t kShortSize = 700;
constexpr int kBoxLifetimeMs = 3000;
// Making the window again costs more than any other step. A few closes, by the close step or
// by a box's closer, reach every order of close and remake; the rest of a long input goes to
// the other actions.
constexpr unsigned kMaxWindowClosesPerInput = 2;
constexpr char kWrittenBox[] = "Ok: Data is written";

// One file the target may drop, with the bytes it must keep unless a write was reported.
struct DropFile {
    std::string path;
    Bytes pristine;
    bool written = false;
};

std::vector<DropFile> g_files;
bool g_files_made = false;
std::string g_missing_path;
HWND g_window = nullptr;
std::string g_loaded;  // the path whose stream is open, as far as the boxes tell
std::vector<std::string> g_boxes;
bool g_real_boxes = false;
unsigned g_box_closer = 0;  // how the next real box is closed
unsigned g_window_closes = 0;  // in this input, by the close step or a box's closer

// While boxes are answered unseen. Never destroyed: the run ends by exit, after the layer's
// own statics may be gone.
std::optional<MessageBoxRecorder>& answered_boxes() {
    static auto* boxes = new std::optional<MessageBoxRecorder>;
    return *boxes;
}

// How often each action ran, printed when the run ends: a search that never reaches an action
// shows it here.
std::map<std::string_view, unsigned long long>& action_counts() {
    static auto* counts = new std::map<std::string_view, unsigned long long>;
    return *counts;
}

void tally(std::string_view action) {
    ++action_counts()[action];
}

void print_action_counts() {
    for (const auto& [action, times] : action_counts()) {
        std::fprintf(stderr, "action %-32.*s %llu\n", static_cast<int>(action.size()),
                     action.data(), times);
    }
}

// A parameter file whose fields load and validate, with every other byte telling.
Bytes fixture_bytes() {
    Bytes bytes(kFixtureSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    std::memset(bytes.data() + wlp::kPanoramaName.offset, 0, wlp::kPanoramaName.length);
    lay_fields(&bytes, {1.0f, 0.5f, "S1.bmp", 90.0f, 1.0f});
    return bytes;
}

// Counts one close of the window against this input's budget; false once it is spent.
bool spend_window_close() {
    if (g_window_closes == kMaxWindowClosesPerInput) {
        return false;
    }
    ++g_window_closes;
    return true;
}

void record_box(const std::string& caption, const std::string& text) {
    g_boxes.push_back(caption + ": " + text);
    if (caption + ": " + text == kWrittenBox) {
        for (DropFile& file : g_files) {
            file.written = file.written || file.path == g_loaded;
        }
    }
}

// Closes a box that really opened, in the way the input chose.
void close_real_box(QDialog* box) {
    static constexpr std::string_view kClosers[] = {
        "box closed: OK clicked", "box closed: Escape",       "box closed: Return",
        "box closed: close()",    "box closed: owner closed", "box closed: owner posted close"};
    constexpr unsigned kClickOk = 0;
    constexpr unsigned kFirstOwnerCloser = 4;
    unsigned closer = g_box_closer % 6;
    if (closer >= kFirstOwnerCloser && !spend_window_close()) {
        closer = kClickOk;
    }
    tally(kClosers[closer]);
    switch (closer) {
        case kClickOk:
            if (auto* ok = box->findChild<QPushButton*>()) {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 3:
            box->close();
            break;
        case 4:
            // The owner goes while its box is up, at once or through the box's own loop.
            if (g_window != nullptr) {
                SendMessageA(g_window, WM_CLOSE, 0, 0);
            }
            break;
        case 5:
            if (g_window != nullptr) {
                PostMessageA(g_window, WM_CLOSE, 0, 0);
            }
            break;
    }
    // Every closer above ends a box; one still up later is a fault, not a slow machine. The
    // timer is the box's child, so it goes with the box instead of outliving the input.
    auto* watchdog = new QTimer(box);
    watchdog->setSingleShot(true);
    QObject::connect(watchdog, &QTimer::timeout, box, [box] {
        FUZZ_CHECK(!box->isVisible(), box->windowTitle().toStdString() + " box still up");
    });
    watchdog->start(kBoxLifetimeMs);
}

// Sees real boxes open; their caption tells which box it is ("Ok" is only "Data is written").
class BoxWatcher : public QObject {
  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QDialog*>(object)) {
                const std::string caption = box->windowTitle().toStdString();
                tally("box shown");
                record_box(caption, caption == "Ok" ? "Data is written" : "");
                QTimer::singleShot(0, box, [box] { close_real_box(box); });
            }
        }
        return false;
    }
};

// Runs the tool's message loop until nothing is left to do.
void pump() {
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

bool window_alive() {
    return g_window != nullptr && win32_test::widget_of(g_window) != nullptr;
}

void open_window() {
    tally("window made");
    g_window = create_main_window(fake_instance());
    FUZZ_CHECK(g_window != nullptr, "main window made");
    ShowWindow(g_window, SW_SHOWDEFAULT);
    UpdateWindow(g_window);
    pump();
}

void close_window(unsigned how) {
    if (!window_alive()) {
        return;
    }
    static constexpr std::string_view kClosers[] = {
        "window closed: posted close", "window closed: caption", "window closed: destroyed"};
    tally(kClosers[how % 3]);
    switch (how % 3) {
        case 0:
            PostMessageA(g_window, WM_CLOSE, 0, 0);
            break;
        case 1:
            win32_test::widget_of(g_window)->close();  // the caption's close button
            break;
        case 2:
            DestroyWindow(g_window);
            break;
    }
    pump();
}

// Each input starts from a closed window: no stream open, no state from the last input.
void settle_closed() {
    close_window(0);
    pump();
    FUZZ_CHECK(g_open_file == nullptr, "the window's end closes the stream");
    g_window = nullptr;
    g_loaded.clear();
}

// Frees what this input made, so that an input that leaks nothing allocates no more than it
// frees and libFuzzer has no reason to run it again under the leak checker.
void forget_input() {
    MSG message;
    FUZZ_CHECK(!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE), "nothing left queued");
    g_boxes = {};
    if (answered_boxes()) {
        answered_boxes()->clear();
    }
    QApplication::clipboard()->clear();
    QApplication::clipboard()->clear(QClipboard::Selection);
    win32_test::forget_destroyed_windows();
}

void check_files() {
    for (const DropFile& file : g_files) {
        const Bytes now = read_file(file.path);
        FUZZ_CHECK(now.size() == file.pristine.size(), file.path);
        if (!file.written) {
            FUZZ_CHECK(now == file.pristine, file.path + " changed without \"Data is written\"");
        } else {
            const long changed = first_change_outside_fields(file.pristine, now);
            FUZZ_CHECK(changed == -1, file.path + " offset " + std::to_string(changed));
        }
    }
}

QLineEdit* edit_widget(FuzzedDataProvider& input) {
    const HWND edit = g_edit_fields[input.ConsumeIntegralInRange<int>(0, kEditFieldCount - 1)];
    return qobject_cast<QLineEdit*>(win32_test::widget_of(edit));
}

// Text the way a user's keyboard or clipboard may hold it: any UTF-16 units.
QString random_text(FuzzedDataProvider& input, std::size_t max_units) {
    const std::size_t units = input.ConsumeIntegralInRange<std::size_t>(0, max_units);
    QString text;
    for (std::size_t i = 0; i < units && input.remaining_bytes() > 0; ++i) {
        // Mostly the characters the fields hold, sometimes anything at all.
        if (input.ConsumeBool()) {
            text.append(QChar(input.PickValueInArray(
                {u'0', u'1', u'5', u'9', u'-', u'.', u'e', u'x', u'W', u' ', u'\t'})));
        } else {
            text.append(QChar(input.ConsumeIntegral<char16_t>()));
        }
    }
    return text;
}

struct Key {
    Qt::Key key;
    const char16_t* text;
    Qt::KeyboardModifiers modifiers;
};

const Key kKeys[] = {
    {Qt::Key_0, u"0", Qt::NoModifier},
    {Qt::Key_7, u"7", Qt::NoModifier},
    {Qt::Key_7, u"7", Qt::KeypadModifier},
    {Qt::Key_Minus, u"-", Qt::NoModifier},
    {Qt::Key_Period, u".", Qt::NoModifier},
    {Qt::Key_E, u"e", Qt::NoModifier},
    {Qt::Key_W, u"W", Qt::ShiftModifier},
    {Qt::Key_Space, u" ", Qt::NoModifier},
    {Qt::Key_Backspace, u"\b", Qt::NoModifier},
    {Qt::Key_Delete, u"\x7f", Qt::NoModifier},
    {Qt::Key_Home, u"", Qt::NoModifier},
    {Qt::Key_End, u"", Qt::ShiftModifier},
    {Qt::Key_Left, u"", Qt::NoModifier},
    {Qt::Key_A, u"a", Qt::ControlModifier},
    {Qt::Key_C, u"c", Qt::ControlModifier},
    {Qt::Key_X, u"x", Qt::ControlModifier},
    {Qt::Key_Z, u"z", Qt::ControlModifier},
    {Qt::Key_Z, u"Z", Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_1, u"1", Qt::AltModifier},
    {Qt::Key_E, u"\u20AC", Qt::ControlModifier | Qt::AltModifier},
    {Qt::Key_2, u"\u00B2", Qt::GroupSwitchModifier},
    {Qt::Key_unknown, u"\u00AD", Qt::NoModifier},
    {Qt::Key_unknown, u"\u200B", Qt::NoModifier},
    {Qt::Key_unknown, u"\u0101", Qt::NoModifier},
    {Qt::Key_Return, u"\r", Qt::NoModifier},
    {Qt::Key_Tab, u"\t", Qt::NoModifier},
    {Qt::Key_Escape, u"\x1b", Qt::NoModifier},
};

void type_key(FuzzedDataProvider& input) {
    QLineEdit* edit = edit_widget(input);
    if (edit == nullptr) {
        return;
    }
    if (input.ConsumeBool()) {
        const Key& key = kKeys[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) - 1)];
        QTest::sendKeyEvent(QTest::Click, edit, key.key, QString::fromUtf16(key.text),
                            key.modifiers);
    } else {
        const QString text = random_text(input, 2);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text, Qt::NoModifier);
    }
}

void compose(FuzzedDataProvider& input) {
    QLineEdit* edit = edit_widget(input);
    if (edit == nullptr) {
        return;
    }
    QInputMethodEvent preedit(random_text(input, 4), {});
    QApplication::sendEvent(edit, &preedit);
    if (input.ConsumeBool()) {
        QInputMethodEvent commit;
        commit.setCommitString(random_text(input, 4));
        QApplication::sendEvent(edit, &commit);
    }
}

void paste(FuzzedDataProvider& input) {
    QLineEdit* edit = edit_widget(input);
    if (edit == nullptr) {
        return;
    }
    const QString text = random_text(input, 300);
    static constexpr std::string_view kPastes[] = {"paste: Ctrl+V", "paste: Shift+Insert",
                                                   "paste: menu", "paste: middle click"};
    const int path = input.ConsumeIntegralInRange<int>(0, 3);
    tally(kPastes[path]);
    switch (path) {
        case 0:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case 1:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case 2: {
            QApplication::clipboard()->setText(text);
            const QPoint at = edit->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
            QApplication::sendEvent(edit, &event);
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) {
                    if (action->text().startsWith(
                            QCoreApplication::translate("QLineEdit", "&Paste"))) {
                        action->trigger();
                    }
                }
                menu->close();
            }
            break;
        }
        case 3:
            QApplication::clipboard()->setText(text, QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(2, edit->height() / 2));
            break;
    }
}

void set_text(FuzzedDataProvider& input) {
    const HWND edit = g_edit_fields[input.ConsumeIntegralInRange<int>(0, kEditFieldCount - 1)];
    SetWindowTextA(edit, input.ConsumeRandomLengthString(400).c_str());
}

std::vector<std::string> drop_paths(FuzzedDataProvider& input) {
    std::vector<std::string> paths;
    const int count = input.ConsumeIntegralInRange<int>(1, 3);
    for (int i = 0; i < count; ++i) {
        const std::size_t pick = input.ConsumeIntegralInRange<std::size_t>(0, g_files.size());
        paths.push_back(pick < g_files.size() ? g_files[pick].path : g_missing_path);
        static constexpr std::string_view kFiles[] = {"dropped: file", "dropped: odd name",
                                                      "dropped: short file", "dropped: missing"};
        tally(kFiles[std::min<std::size_t>(pick, std::size(kFiles) - 1)]);
    }
    return paths;
}

void drop(FuzzedDataProvider& input) {
    const std::vector<std::string> paths = drop_paths(input);
    const std::size_t boxes_before = g_boxes.size();
    if (input.ConsumeBool()) {
        tally("drop: handle");
        PostMessageA(g_window, WM_DROPFILES,
                     reinterpret_cast<WPARAM>(win32_test::make_drop_handle(paths)), 0);
    } else {
        // A real drop, as a file manager makes it: URLs of the path bytes, whatever they are.
        tally("drop: drop event");
        QMimeData data;
        QByteArray uri_list;
        for (const std::string& path : paths) {
            uri_list += "file://" +
                        QByteArray::fromStdString(path).toPercentEncoding("/", "", '%') + "\r\n";
        }
        data.setData(QStringLiteral("text/uri-list"), uri_list);
        QWidget* target = win32_test::widget_of(g_window);
        const QPoint point = target->rect().center();
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }
    // The loader closes the old stream first; only a drop without a box leaves one open.
    g_loaded = paths.front();
    pump();
    if (g_boxes.size() != boxes_before || g_open_file == nullptr) {
        g_loaded.clear();
    }
}

void click(FuzzedDataProvider& input) {
    const HWND button = input.PickValueInArray({g_write_button, g_help_button, g_unused_button});
    if (QWidget* widget = win32_test::widget_of(button)) {
        QTest::mouseClick(widget, Qt::LeftButton);
    }
}

// A click anywhere on the window, routed as the platform routes a user's click.
void click_at(FuzzedDataProvider& input) {
    QWidget* top = win32_test::widget_of(g_window);
    const int x = input.ConsumeIntegralInRange<int>(0, top->width() - 1);
    const int y = input.ConsumeIntegralInRange<int>(0, top->height() - 1);
    if (top->windowHandle() != nullptr) {
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
}

void set_box_mode(FuzzedDataProvider& input) {
    g_real_boxes = input.ConsumeBool();
    g_box_closer = input.ConsumeIntegral<unsigned char>();
    answered_boxes().reset();
    if (!g_real_boxes) {
        answered_boxes().emplace([](const MessageBoxRecorder::Call& call) {
            tally("box observed and answered");
            record_box(call.caption, call.text);
        });
    }
}

void step(FuzzedDataProvider& input) {
    if (!window_alive()) {
        open_window();
    }
    static constexpr std::string_view kActions[] = {
        "step: key",  "step: key",   "step: input method", "step: paste",        "step: set text",
        "step: drop", "step: click", "step: box mode",     "step: close window", "step: click at"};
    constexpr int kKeyStep = 0;
    constexpr int kCloseStep = 8;
    int action = input.ConsumeIntegralInRange<int>(0, 9);
    if (action == kCloseStep && !spend_window_close()) {
        action = kKeyStep;
    }
    tally(kActions[action]);
    switch (action) {
        case kKeyStep:
        case 1:
            type_key(input);
            break;
        case 2:
            compose(input);
            break;
        case 3:
            paste(input);
            break;
        case 4:
            set_text(input);
            break;
        case 5:
            drop(input);
            break;
        case 6:
            click(input);
            break;
        case 7:
            set_box_mode(input);
            break;
        case kCloseStep:
            close_window(input.ConsumeIntegral<unsigned char>());
            break;
        case 9:
            click_at(input);
            break;
    }
    pump();
    if (!window_alive()) {
        FUZZ_CHECK(g_open_file == nullptr, "a closed window leaves no stream open");
        g_loaded.clear();
    }
    check_files();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    start_fuzz_application(argc, argv);
    g_instance = fake_instance();
    if (!register_main_window_class(g_instance)) {
        invariant_broken("main window class registered");
    }
    const Bytes fixture = fixture_bytes();
    g_files = {
        {fuzz_path("pano.wlp"), fixture},
        {fuzz_path("caf\xe9 #1%41.wlp"), fixture},  // not UTF-8, and URL-like characters
        {fuzz_path("short.wlp"), Bytes(fixture.begin(), fixture.begin() + kShortSize)},
    };
    g_missing_path = fuzz_path("missing.wlp");
    static BoxWatcher watcher;
    std::atexit(print_action_counts);
    QApplication::instance()->installEventFilter(&watcher);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    tally("input");
    // Only a reported write may have changed a file: check_files saw the others unchanged.
    for (DropFile& file : g_files) {
        if (file.written || !g_files_made) {
            write_file(file.path, file.pristine);
        }
        file.written = false;
    }
    g_files_made = true;
    g_field_record = {};
    g_boxes.clear();
    g_real_boxes = false;
    g_window_closes = 0;
    QApplication::clipboard()->clear();
    set_box_mode(input);
    for (std::size_t i = 0; i < kMaxSteps && input.remaining_bytes() > 0; ++i) {
        step(input);
    }
    settle_closed();
    check_files();
    forget_input();
    return 0;
}
