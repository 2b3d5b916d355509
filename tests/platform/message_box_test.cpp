// Message boxes: what the observer sees, and the real modal box.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "window_fixture.h"

namespace platform_test {
namespace {

using win32_test::MessageBoxCall;

TEST_F(WindowTest, ObserverSeesExactlyWhatTheBoxWasGiven) {
    HWND main = create_main_window();
    std::string high_bytes;
    for (int b = 0x80; b <= 0xFF; ++b) {
        high_bytes += static_cast<char>(b);
    }
    const MessageBoxCall cases[] = {
        {nullptr, "Could not register main window class", "Error", MB_ICONERROR},
        {main, "Sun position\t0..359\r\nPanorama file\tname", "Help",
         MB_ICONINFORMATION | MB_SETFOREGROUND},
        {main, high_bytes, "Invalid value", MB_ICONEXCLAMATION},
        {main, "", "Ok", MB_OK},
    };
    std::vector<MessageBoxCall> seen;
    win32_test::set_message_box_observer([&](const MessageBoxCall& call) {
        seen.push_back(call);
        return static_cast<int>(seen.size()) + 40;
    });
    for (const MessageBoxCall& c : cases) {
        const int answer = MessageBoxA(c.owner, c.text.c_str(), c.caption.c_str(), c.flags);
        EXPECT_EQ(answer, static_cast<int>(seen.size()) + 40);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().owner, c.owner);
        EXPECT_EQ(seen.back().text, c.text);
        EXPECT_EQ(seen.back().caption, c.caption);
        EXPECT_EQ(seen.back().flags, c.flags);
    }
    EXPECT_EQ(seen.size(), std::size(cases));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<QDialog*>(top), nullptr) << "a box was shown";
    }
}

struct ShownBox {
    QString title;
    bool modal = false;
    QWidget* parent = nullptr;
    QStringList buttons;
    QImage picture;  // null without one
};

// Shows a real box, looks at it from inside its modal loop, and presses its button.
ShownBox show_and_press_ok(HWND owner, const char* text, const char* caption, UINT flags,
                           int* result) {
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            return;
        }
        shown.title = box->windowTitle();
        shown.modal = box->isModal();
        shown.parent = box->parentWidget();
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                shown.picture = label->pixmap().toImage();
            }
        }
        QPushButton* ok = nullptr;
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            shown.buttons.push_back(button->text());
            ok = button;
        }
        if (ok != nullptr) {
            ok->click();
        } else {
            box->close();
        }
    });
    *result = MessageBoxA(owner, text, caption, flags);
    return shown;
}

TEST_F(WindowTest, RealBoxIsModalWithOneOkButtonAndTheFlagsIcon) {
    HWND main = create_main_window();
    show(main);
    struct Case {
        HWND owner;
        UINT flags;
        bool icon;
    };
    const Case cases[] = {
        {main, MB_ICONERROR, true},
        {main, MB_ICONEXCLAMATION | MB_SETFOREGROUND, true},
        {nullptr, MB_ICONINFORMATION, true},
        {main, MB_OK, false},
    };
    for (const Case& c : cases) {
        int result = 0;
        const ShownBox shown =
            show_and_press_ok(c.owner, "Line one\r\nA\tcolumn", "Caption", c.flags, &result);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shown.title, QStringLiteral("Caption"));
        EXPECT_TRUE(shown.modal);
        EXPECT_EQ(shown.parent, win32_test::widget_of(c.owner));
        EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(!shown.picture.isNull(), c.icon) << std::hex << c.flags;
    }
}

// A desktop's icon theme, or Qt's own newer pictures, must not change how a box looks: it
// would look different on each desktop and each Qt.
TEST_F(WindowTest, EachIconFlagHasItsOwnPictureWhateverTheDesktopIconTheme) {
    const UINT flags[] = {MB_ICONERROR, MB_ICONEXCLAMATION, MB_ICONINFORMATION, 0x20};
    auto pictures = [&flags] {
        std::vector<QImage> shown;
        for (const UINT flag : flags) {
            int result = 0;
            shown.push_back(show_and_press_ok(nullptr, "Text", "Caption", flag, &result)
                                .picture.convertToFormat(QImage::Format_ARGB32));
        }
        return shown;
    };
    const std::vector<QImage> plain = pictures();
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].size(), QSize(32, 32)) << i;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(plain[i], plain[j]) << i << " and " << j;
        }
    }

    // A theme with a picture of its own for every dialog icon name.
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    const QString theme = themes.filePath(QStringLiteral("desk"));
    ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/32x32/status")));
    QFile index(theme + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=desk\nDirectories=32x32/status\n\n"
        "[32x32/status]\nSize=32\nType=Fixed\n");
    index.close();
    QImage magenta(32, 32, QImage::Format_ARGB32);
    magenta.fill(Qt::magenta);
    for (const char* name :
         {"dialog-error", "dialog-warning", "dialog-information", "dialog-question"}) {
        ASSERT_TRUE(magenta.save(theme + QStringLiteral("/32x32/status/") + QLatin1String(name) +
                                 QStringLiteral(".png")));
    }
    const QStringList search_paths = QIcon::themeSearchPaths();
    const QString theme_name = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("desk"));
    const std::vector<QImage> themed = pictures();
    QIcon::setThemeName(theme_name);
    QIcon::setThemeSearchPaths(search_paths);
    EXPECT_EQ(themed, plain);
}

// The colour a person would name for a strongly coloured, opaque pixel; empty for white,
// black, grey, shadow and see-through ones.
std::string colour_name(const QColor& pixel) {
    if (pixel.alpha() < 200 || pixel.hsvSaturation() < 100 || pixel.value() < 80) {
        return {};
    }
    const int hue = pixel.hsvHue();
    if (hue < 20 || hue >= 340) {
        return "red";
    }
    if (hue >= 40 && hue < 70) {
        return "yellow";
    }
    if (hue >= 200 && hue < 250) {
        return "blue";
    }
    return "other";
}

// Per row, the span from the first to the last pixel that `taken` takes; 0 for none.
std::vector<int> row_spans(const QImage& image, const std::function<bool(const QColor&)>& taken) {
    std::vector<int> spans;
    for (int y = 0; y < image.height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (taken(image.pixelColor(x, y))) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        spans.push_back(first < 0 ? 0 : last - first + 1);
    }
    return spans;
}

// A run of rows that all hold something.
struct RowRun {
    int height = 0;
    int widest = 0;
};

std::vector<RowRun> row_runs(const std::vector<int>& spans) {
    std::vector<RowRun> runs;
    bool in_run = false;
    for (const int span : spans) {
        if (span > 0 && !in_run) {
            runs.push_back({});
        }
        in_run = span > 0;
        if (in_run) {
            runs.back().height += 1;
            runs.back().widest = std::max(runs.back().widest, span);
        }
    }
    return runs;
}

// The outline of the sign's opaque body: "disc" when as wide as tall and alike above and
// below its middle, "triangle" when it widens from a point at the top.
std::string outline_of(const QImage& picture) {
    const std::vector<int> spans =
        row_spans(picture, [](const QColor& pixel) { return pixel.alpha() >= 200; });
    const auto first = std::find_if(spans.begin(), spans.end(), [](int s) { return s > 0; });
    const auto last = std::find_if(spans.rbegin(), spans.rend(), [](int s) { return s > 0; });
    if (first == spans.end()) {
        return "nothing";
    }
    const int top = static_cast<int>(first - spans.begin());
    const int height = static_cast<int>(spans.rend() - last) - top;
    const int widest = *std::max_element(spans.begin(), spans.end());
    const int upper = spans[top + height / 4];
    const int lower = spans[top + 3 * height / 4];
    if (std::abs(widest - height) <= 2 && std::abs(upper - lower) <= 2) {
        return "disc";
    }
    if (2 * upper < lower) {
        return "triangle";
    }
    return "shape";
}

// The coloured mark on a sign, read as a letter: a small dot over a taller stem is "i", a
// wide hook over a small dot is "?".
std::string mark_of(const QImage& picture, const std::string& colour) {
    const std::vector<RowRun> parts = row_runs(row_spans(
        picture, [&colour](const QColor& pixel) { return colour_name(pixel) == colour; }));
    if (parts.size() == 2) {
        const RowRun& upper = parts[0];
        const RowRun& lower = parts[1];
        if (upper.height < lower.height && upper.widest <= lower.widest) {
            return "i";
        }
        if (upper.height > lower.height && upper.widest > lower.widest) {
            return "?";
        }
    }
    return "mark";
}

// What a person would name in a box's picture: its one colour, and the outline that colour
// fills or the mark it draws on a colourless sign ("red disc", "yellow triangle", "blue i").
std::string what_a_person_sees(const QImage& picture) {
    if (picture.isNull()) {
        return "no picture";
    }
    std::map<std::string, int> coloured;
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            opaque += pixel.alpha() >= 200 ? 1 : 0;
            const std::string name = colour_name(pixel);
            if (!name.empty()) {
                coloured[name] += 1;
            }
        }
    }
    int all_coloured = 0;
    for (const auto& [name, count] : coloured) {
        all_coloured += count;
    }
    const auto most =
        std::max_element(coloured.begin(), coloured.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == coloured.end() || most->second * 10 < all_coloured * 9) {
        return "no one colour";
    }
    const std::string& colour = most->first;
    const bool colour_fills_sign = all_coloured * 5 >= opaque * 2;
    return colour + " " + (colour_fills_sign ? outline_of(picture) : mark_of(picture, colour));
}

// Each flag's box shows the sign a person would name for it, so pictures swapped between
// flags fail here. The question's bubble is the information's: only the mark tells them apart.
TEST_F(WindowTest, EachIconFlagShowsTheSignAPersonWouldNameForIt) {
    constexpr UINT kIconQuestion = 0x20;
    const std::pair<UINT, std::string> cases[] = {
        {MB_ICONERROR, "red disc"},
        {MB_ICONEXCLAMATION | MB_SETFOREGROUND, "yellow triangle"},
        {MB_ICONINFORMATION | MB_SETFOREGROUND, "blue i"},
        {kIconQuestion, "blue ?"},
    };
    for (const auto& [flags, sign] : cases) {
        int result = 0;
        const ShownBox shown = show_and_press_ok(nullptr, "Text", "Caption", flags, &result);
        EXPECT_EQ(what_a_person_sees(shown.picture.convertToFormat(QImage::Format_ARGB32)), sign)
            << "flags 0x" << std::hex << flags;
    }
}

// The right edge of the dark pixels in each of the image's equal bands of rows.
std::vector<int> right_edges(const QImage& image, int bands) {
    std::vector<int> edges;
    const int band_height = image.height() / bands;
    for (int band = 0; band < bands; ++band) {
        int right = -1;
        for (int y = band * band_height; y < (band + 1) * band_height; ++y) {
            for (int x = image.width() - 1; x > right; --x) {
                if (image.pixelColor(x, y).lightness() < 100) {
                    right = x;
                    break;
                }
            }
        }
        edges.push_back(right);
    }
    return edges;
}

TEST_F(WindowTest, TabsLineUpAColumnAfterLabelsOfDifferentLengths) {
    QImage text_image;
    QTimer::singleShot(0, [&text_image] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            return;
        }
        for (QWidget* child : box->findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(child) == nullptr &&
                qobject_cast<QPushButton*>(child) == nullptr) {
                text_image = child->grab().toImage();
            }
        }
        box->close();
    });
    MessageBoxA(nullptr, "Sun position:\tX\r\nStartpos at feet:\tX\nSizing factor:\tX", "Help",
                MB_OK);

    ASSERT_FALSE(text_image.isNull());
    const std::vector<int> edges = right_edges(text_image, 3);
    EXPECT_GT(edges[0], 0);
    EXPECT_EQ(edges[1], edges[0]);
    EXPECT_EQ(edges[2], edges[0]);
}

// Runs the action inside the next box's loop, and closes any box left after five seconds so
// that a box that fails to end cannot hang the run.
void inside_box(std::function<void(QWidget* box)> action) {
    QTimer::singleShot(0, [action] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            action(box);
        }
    });
    QTimer::singleShot(5000, [] {
        while (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
}

void press_ok(QWidget* box) {
    auto* ok = box->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    ok->click();
}

int dialogs_left() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        count += qobject_cast<QDialog*>(top) != nullptr ? 1 : 0;
    }
    return count;
}

struct AccessibleChild {
    QAccessible::Role role;
    QString name;
};

void expect_boxes_read_whole(HWND main) {
    SCOPED_TRACE(QAccessible::isActive() ? "accessibility active before the box is built"
                                         : "accessibility inactive");
    struct Case {
        const char* caption;
        const char* text;
        QString spoken;
    };
    const Case cases[] = {
        {"Error", "File open error", QStringLiteral("File open error")},
        {"Help", "Sun position:\tX\r\n\t\tmore\r\n\r\nUsage:\r\n",
         QStringLiteral("Sun position:\tX\n\t\tmore\n\nUsage:\n")},
        {"Invalid value", "a\rb\nc\r\r\nd", QStringLiteral("ab\nc\nd")},
        {"Ok", "", QString()},
    };
    for (const Case& c : cases) {
        QString dialog_name;
        QAccessible::Role dialog_role = QAccessible::NoRole;
        bool active = false;
        QString focused;
        std::vector<AccessibleChild> children;
        inside_box([&](QWidget* box) {
            QTRY_VERIFY(box->isActiveWindow());
            QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(dialog, nullptr);
            dialog_name = dialog->text(QAccessible::Name);
            dialog_role = dialog->role();
            active = dialog->state().active;
            for (int i = 0; i < dialog->childCount(); ++i) {
                QAccessibleInterface* child = dialog->child(i);
                children.push_back({child->role(), child->text(QAccessible::Name)});
            }
            if (QAccessibleInterface* focus = dialog->focusChild()) {
                focused = focus->text(QAccessible::Name);
            }
            press_ok(box);
        });
        EXPECT_EQ(MessageBoxA(main, c.text, c.caption, MB_ICONEXCLAMATION), IDOK);

        EXPECT_EQ(dialog_role, QAccessible::Dialog) << c.caption;
        EXPECT_EQ(dialog_name, QString::fromLatin1(c.caption));
        EXPECT_TRUE(active) << c.caption;
        EXPECT_EQ(focused, QStringLiteral("OK")) << c.caption;
        std::vector<QString> texts;
        std::vector<QString> buttons;
        for (const AccessibleChild& child : children) {
            if (child.role == QAccessible::StaticText) {
                texts.push_back(child.name);
            } else if (child.role == QAccessible::PushButton) {
                buttons.push_back(child.name);
            }
        }
        EXPECT_EQ(texts, std::vector<QString>{c.spoken}) << c.caption;
        EXPECT_EQ(buttons, std::vector<QString>{QStringLiteral("OK")}) << c.caption;
    }
}

// Each box read as a screen reader reads it, once with accessibility off until the tree is
// read, and once made active before the box is built, as a running screen reader has it: Qt
// then asks for interfaces while the box's widgets are still being built.
TEST_F(WindowTest, BoxIsADialogNamedByItsCaptionHoldingItsTextAndAFocusedOk) {
    HWND main = create_main_window();
    show(main);
    for (const bool screen_reader_first : {false, true}) {
        QAccessible::setActive(screen_reader_first);
        expect_boxes_read_whole(main);
    }
    QAccessible::setActive(false);
}

TEST_F(WindowTest, CtrlCCopiesTheBoxAsWindowsDoesWithLineFeeds) {
    HWND main = create_main_window();
    show(main);
    const QString rule = QStringLiteral("---------------------------\n");
    struct Case {
        const char* caption;
        const char* text;
        QKeySequence keys;
        QString copied;
    };
    const Case cases[] = {
        {"Error", "File open error", QKeySequence(Qt::CTRL | Qt::Key_C),
         QStringLiteral("---------------------------\n"
                        "Error\n"
                        "---------------------------\n"
                        "File open error\n"
                        "---------------------------\n"
                        "OK   \n"
                        "---------------------------\n")},
        {"Help", "Sun position:\tX\r\nUsage:\r\n", QKeySequence(Qt::CTRL | Qt::Key_Insert),
         rule + "Help\n" + rule + "Sun position:\tX\nUsage:\n\n" + rule + "OK   \n" + rule},
        {"Ok", "a\rb", QKeySequence(Qt::CTRL | Qt::Key_C),
         rule + "Ok\n" + rule + "ab\n" + rule + "OK   \n" + rule},
        {"Invalid value", "", QKeySequence(Qt::CTRL | Qt::Key_C),
         rule + "Invalid value\n" + rule + "\n" + rule + "OK   \n" + rule},
    };
    for (const Case& c : cases) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QString copied;
        inside_box([&](QWidget* box) {
            QTRY_VERIFY(box->isActiveWindow());
            QTest::keySequence(box->focusWidget(), c.keys);
            copied = QGuiApplication::clipboard()->text();
            press_ok(box);
        });
        MessageBoxA(main, c.text, c.caption, MB_ICONERROR);
        EXPECT_EQ(copied, c.copied) << c.caption;
    }
    // Another key copies nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    inside_box([](QWidget* box) {
        QTest::keyClick(box->focusWidget(), Qt::Key_X, Qt::ControlModifier);
        press_ok(box);
    });
    MessageBoxA(main, "File open error", "Error", MB_ICONERROR);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(WindowTest, EveryWayOfClosingTheBoxAnswersOk) {
    HWND main = create_main_window();
    show(main);
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* box) { press_ok(box); },
        [](QWidget* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Return); },
        [](QWidget* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Space); },
        [](QWidget* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Escape); },
        [](QWidget* box) { box->close(); },
    };
    int way = 0;
    for (const auto& close_box : ways) {
        inside_box(close_box);
        EXPECT_EQ(MessageBoxA(main, "Data is written", "Ok", MB_ICONINFORMATION), IDOK) << way++;
        EXPECT_EQ(dialogs_left(), 0);
    }
}

// Which messages the procedure received, in order, and whether a box was up at each.
struct Received {
    UINT message;
    bool box_up;
    bool operator==(const Received&) const = default;
};

TEST_F(WindowTest, TheBoxLoopDispatchesMessagesPostedWhileItIsUp) {
    constexpr UINT kFinish = WM_USER + 9;  // the test presses OK when this arrives
    struct Case {
        const char* name;
        std::vector<UINT> posted;
        bool quit_posted;
        std::vector<Received> received;
        int result;
        std::vector<UINT> left_queued;  // for the main loop
    };
    const Case cases[] = {
        {"commands, then OK",
         {WM_COMMAND, WM_USER + 1, kFinish},
         false,
         {{WM_COMMAND, true}, {WM_USER + 1, true}, {kFinish, true}},
         IDOK,
         {}},
        {"a close ends the box with its owner",
         {WM_USER + 1, WM_CLOSE, WM_USER + 2},
         false,
         {{WM_USER + 1, true}, {WM_CLOSE, true}, {WM_DESTROY, true}},
         0,
         {WM_USER + 2}},
        {"posted messages go before the quit, which ends the box and stays queued",
         {WM_USER + 1},
         true,
         {{WM_USER + 1, true}},
         0,
         {WM_QUIT}},
    };
    for (const Case& c : cases) {
        HWND main = create_main_window();
        std::vector<Received> received;
        handler_ = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (window != main) {
                return std::nullopt;
            }
            QWidget* box = QApplication::activeModalWidget();
            received.push_back({message, box != nullptr});
            if (message == kFinish && box != nullptr) {
                press_ok(box);
            }
            return std::nullopt;
        };
        inside_box([&](QWidget*) {
            for (UINT message : c.posted) {
                PostMessageA(main, message, 0, 0);
            }
            if (c.quit_posted) {
                PostQuitMessage(7);
            }
        });
        EXPECT_EQ(MessageBoxA(main, "File open error", "Error", MB_ICONEXCLAMATION), c.result)
            << c.name;
        handler_ = nullptr;
        EXPECT_EQ(received, c.received) << c.name;
        std::vector<UINT> left;
        for (const MSG& msg : take_queued()) {
            left.push_back(msg.message);
            if (msg.message == WM_QUIT) {
                EXPECT_EQ(msg.wParam, 7u) << "the quit's exit code";
            }
        }
        EXPECT_EQ(left, c.left_queued) << c.name;
        EXPECT_EQ(dialogs_left(), 0) << c.name;
    }
}

TEST_F(WindowTest, DestroyingTheOwnerEndsTheBoxAndFreesEachWidgetOnce) {
    enum class Owner { main_window, child_control };
    enum class How { posted_close, destroyed_at_once };
    struct Case {
        Owner owner;
        How how;
    };
    const Case cases[] = {
        {Owner::main_window, How::posted_close},
        {Owner::main_window, How::destroyed_at_once},
        {Owner::child_control, How::posted_close},
        {Owner::child_control, How::destroyed_at_once},
    };
    for (const Case& c : cases) {
        HWND main = create_main_window();
        show(main);
        HWND edit = create_child(main, "edit", "", kChild | WS_BORDER, 10, 20, 125, 25, 2);
        QPointer<QWidget> frame = win32_test::widget_of(main);
        // Capturing by reference is needed here because `main` is reassigned on each pass and `c`
        // is this pass's case; the action runs inside the MessageBoxA call below, before either
        // changes.
        inside_box([&](QWidget*) {
            if (c.how == How::posted_close) {
                PostMessageA(main, WM_CLOSE, 0, 0);
            } else {
                DestroyWindow(main);
            }
            // Deferred deletes run now, as a nested loop of the owner's would run them.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        const HWND owner = c.owner == Owner::main_window ? main : edit;
        EXPECT_EQ(MessageBoxA(owner, "File open error", "Error", MB_ICONEXCLAMATION), 0);
        EXPECT_EQ(win32_test::widget_of(main), nullptr);
        EXPECT_EQ(dialogs_left(), 0);
        EXPECT_TRUE(frame.isNull());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
}  // namespace platform_test
