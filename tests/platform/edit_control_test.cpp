// Edits as Win32 has them, driven with real keys, pastes and input methods: digits-only typing,
// input cut to the visible width, and change notifications to the parent.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "window_fixture.h"

namespace platform_test {
namespace {

using win32_test::widget_of;

// ES_NUMBER limits typed input to digits; both styles align text to the right.
constexpr DWORD kNumberEdit = kChild | WS_BORDER | ES_NUMBER | ES_RIGHT;
constexpr DWORD kTextEdit = kChild | WS_BORDER | ES_RIGHT;
// Narrow enough that the 40 W's entered by the width tests cannot all fit.
constexpr int kNarrowWidth = 60;

// Sends the given text with the key and modifiers unchanged, so a case can pair any key code with
// any character, as a keyboard layout may.
void type_key(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
}

TEST_F(EditTest, NumberEditRefusesEveryTypedCharacterButDigits) {
    struct Case {
        const char* name;
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        // Whether the typed text must end up after the starting "9".
        bool kept;
    };
    // A digit survives only with no modifier, with Shift or from the keypad. With Alt, Ctrl+Alt,
    // Meta or AltGr it is refused, even when the reported text is a plain digit. Non-ASCII digits,
    // invisible format characters, signs and decimal separators are refused as well.
    const Case cases[] = {
        {"digit", Qt::Key_5, QStringLiteral("5"), Qt::NoModifier, true},
        {"shifted digit", Qt::Key_1, QStringLiteral("1"), Qt::ShiftModifier, true},
        {"keypad digit", Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier, true},
        {"Alt+digit", Qt::Key_1, QStringLiteral("1"), Qt::AltModifier, false},
        {"Alt+letter", Qt::Key_A, QStringLiteral("a"), Qt::AltModifier, false},
        {"AltGr digit", Qt::Key_2, QStringLiteral(u"\u00B2"), Qt::GroupSwitchModifier, false},
        {"AltGr reporting a digit", Qt::Key_3, QStringLiteral("3"), Qt::GroupSwitchModifier, false},
        {"AltGr as Ctrl+Alt", Qt::Key_E, QStringLiteral(u"\u20AC"),
         Qt::ControlModifier | Qt::AltModifier, false},
        {"Ctrl+Alt+digit", Qt::Key_5, QStringLiteral("5"), Qt::ControlModifier | Qt::AltModifier,
         false},
        {"Meta+digit", Qt::Key_4, QStringLiteral("4"), Qt::MetaModifier, false},
        {"soft hyphen", Qt::Key_unknown, QStringLiteral(u"\u00AD"), Qt::NoModifier, false},
        {"zero-width space", Qt::Key_unknown, QStringLiteral(u"\u200B"), Qt::NoModifier, false},
        {"zero-width joiner", Qt::Key_unknown, QStringLiteral(u"\u200D"), Qt::ControlModifier,
         false},
        {"left-to-right mark", Qt::Key_unknown, QStringLiteral(u"\u200E"), Qt::NoModifier, false},
        {"byte order mark", Qt::Key_unknown, QStringLiteral(u"\uFEFF"), Qt::NoModifier, false},
        {"private use", Qt::Key_unknown, QStringLiteral(u"\uE000"), Qt::NoModifier, false},
        {"Arabic-Indic digit", Qt::Key_unknown, QStringLiteral(u"\u0663"), Qt::NoModifier, false},
        {"letter", Qt::Key_X, QStringLiteral("x"), Qt::NoModifier, false},
        {"space", Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier, false},
        {"German keypad decimal comma", Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier,
         false},
        {"Turkish dotless i", Qt::Key_unknown, QStringLiteral(u"\u0131"), Qt::NoModifier, false},
        {"Turkish dotted I", Qt::Key_unknown, QStringLiteral(u"\u0130"), Qt::ShiftModifier, false},
        {"minus", Qt::Key_Minus, QStringLiteral("-"), Qt::NoModifier, false},
        {"plus", Qt::Key_Plus, QStringLiteral("+"), Qt::ShiftModifier, false},
        {"decimal point", Qt::Key_Period, QStringLiteral("."), Qt::NoModifier, false},
        {"exponent", Qt::Key_E, QStringLiteral("e"), Qt::NoModifier, false},
    };
    HWND main = create_main_window();
    show(main);
    HWND edit = create_child(main, "edit", "", kNumberEdit, 10, 20, 125, 25, 2);
    for (const Case& c : cases) {
        // Each case starts from "9" with the cursor at the end, so the digit case expects "95" and
        // a refused key leaves "9".
        SetWindowTextA(edit, "9");
        line_edit(edit)->end(false);
        type_key(line_edit(edit), c.key, c.text, c.modifiers);
        EXPECT_EQ(line_edit(edit)->text(),
                  c.kept ? QStringLiteral("9") + c.text : QStringLiteral("9"))
            << c.name;
    }
}

TEST_F(EditTest, PlainEditTakesEveryTypedCharacter) {
    struct Case {
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        // The edit's text as text_of reports it, one byte for each of these characters.
        const char* bytes;
    };
    // These are characters the number edit refuses, so their acceptance here shows that the
    // refusal comes from ES_NUMBER and not from key handling.
    const Case cases[] = {
        {Qt::Key_2, QStringLiteral(u"\u00B2"), Qt::GroupSwitchModifier, "\xB2"},
        {Qt::Key_E, QStringLiteral(u"\u20AC"), Qt::ControlModifier | Qt::AltModifier, "\x80"},
        {Qt::Key_unknown, QStringLiteral(u"\u00AD"), Qt::NoModifier, "\xAD"},
        {Qt::Key_Minus, QStringLiteral("-"), Qt::NoModifier, "-"},
        {Qt::Key_Period, QStringLiteral("."), Qt::NoModifier, "."},
        {Qt::Key_E, QStringLiteral("e"), Qt::NoModifier, "e"},
        {Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier, " "},
        {Qt::Key_X, QStringLiteral("x"), Qt::NoModifier, "x"},
    };
    HWND main = create_main_window();
    show(main);
    HWND edit = create_child(main, "edit", "", kTextEdit, 10, 20, 125, 25, 2);
    for (const Case& c : cases) {
        SetWindowTextA(edit, "");
        type_key(line_edit(edit), c.key, c.text, c.modifiers);
        // Reads the result back through the Win32 side, not from QLineEdit's text.
        EXPECT_EQ(text_of(edit), c.bytes);
    }
}

TEST_F(EditTest, NumberEditTakesEditingKeysAndShortcuts) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const char* clipboard_before;
        const char* text_after;
        // Expected clipboard afterwards: a cut empties the edit and fills the clipboard, while a
        // copy leaves the edit as it was.
        const char* clipboard_after;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Every case starts from "123" with the cursor at the end. For example, two Shift+Left select
    // "23" and typing 7 replaces them, giving "17". Pasted signs and letters are kept, so the
    // digit filter applies only to typed characters.
    const Case cases[] = {
        {"backspace", {{Qt::Key_Backspace, {}}}, "", "12", ""},
        {"home and delete", {{Qt::Key_Home, {}}, {Qt::Key_Delete, {}}}, "", "23", ""},
        {"left and a digit", {{Qt::Key_Left, {}}, {Qt::Key_4, {}}}, "", "1243", ""},
        {"select all and cut", {{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}}, "", "", "123"},
        {"copy and paste",
         {{Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}, {Qt::Key_End, {}}, {Qt::Key_V, ctrl}},
         "",
         "123123",
         "123"},
        {"Ctrl+V pastes a sign", {{Qt::Key_Home, {}}, {Qt::Key_V, ctrl}}, "-5", "-5123", "-5"},
        {"paste over everything", {{Qt::Key_A, ctrl}, {Qt::Key_V, ctrl}}, "x-7", "x-7", "x-7"},
        {"Shift+Insert pastes letters",
         {{Qt::Key_Home, {}}, {Qt::Key_Insert, Qt::ShiftModifier}},
         "x-",
         "x-123",
         "x-"},
        {"undo", {{Qt::Key_Backspace, {}}, {Qt::Key_Z, ctrl}}, "", "123", ""},
        {"select left and overwrite",
         {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_7, {}}},
         "",
         "17",
         ""},
    };
    HWND main = create_main_window();
    show(main);
    HWND edit = create_child(main, "edit", "", kNumberEdit, 10, 20, 125, 25, 2);
    for (const Case& c : cases) {
        SetWindowTextA(edit, "123");
        line_edit(edit)->end(false);
        // Set on every case, so a copy made in one case does not carry into the next.
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard_before));
        for (const Key& key : c.keys) {
            QTest::keyClick(line_edit(edit), key.key, key.modifiers);
        }
        EXPECT_EQ(text_of(edit), c.text_after) << c.name;
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard_after) << c.name;
    }
}

// The five ways a user can put text into the edit, each run by the width test.
enum class InputPath { typing, ctrl_v, shift_insert, context_menu, middle_click };

// Only labels failure messages. The final return covers a value outside the listed enumerators.
const char* name_of(InputPath path) {
    switch (path) {
        case InputPath::typing:
            return "typing";
        case InputPath::ctrl_v:
            return "Ctrl+V";
        case InputPath::shift_insert:
            return "Shift+Insert";
        case InputPath::context_menu:
            return "context menu";
        case InputPath::middle_click:
            return "middle click";
    }
    return "";
}

// Puts `text` into the edit the way a user would along `path`.
void enter_along(InputPath path, QLineEdit* edit, const QString& text) {
    switch (path) {
        case InputPath::typing:
            // keyClicks sends one key click per character, so each W is offered on its own.
            QTest::keyClicks(edit, text);
            break;
        case InputPath::ctrl_v:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case InputPath::shift_insert:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case InputPath::context_menu: {
            QApplication::clipboard()->setText(text);
            const QPoint at = edit->rect().center();
            // A synthetic mouse context-menu event opens the edit's standard menu as the active
            // popup.
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
            QApplication::sendEvent(edit, &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* paste = nullptr;
            for (QAction* action : menu->actions()) {
                // Matches on the translated "&Paste" prefix, because the action text may carry a
                // shortcut after it. An ASSERT that fails in this void function returns from it at
                // once.
                if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) {
                    paste = action;
                }
            }
            ASSERT_NE(paste, nullptr);
            ASSERT_TRUE(paste->isEnabled());
            paste->trigger();
            // Triggering the action does not close the popup, so it is closed here and the next
            // path starts with no menu open.
            menu->close();
            break;
        }
        case InputPath::middle_click:
            // A middle click pastes the selection clipboard, not the regular one, so the text is
            // put there.
            QApplication::clipboard()->setText(text, QClipboard::Selection);
            // x = 2 lies just inside the left edge, at half the edit's height.
            QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(2, edit->height() / 2));
            break;
    }
}

TEST_F(EditTest, EveryInputPathIsCutToTheVisibleWidthUnlessTheEditScrolls) {
    // 40 W's are wider than kNarrowWidth. The 120 M's check that text set by the program is not
    // cut.
    const QString entered(40, u'W');
    const std::string longer(120, 'M');
    struct Case {
        DWORD style;
        // With ES_AUTOHSCROLL the edit scrolls, so the whole entry must be kept.
        bool whole;
    };
    const Case cases[] = {{kTextEdit, false},
                          {kNumberEdit, false},
                          {kTextEdit | ES_AUTOHSCROLL, true},
                          {kNumberEdit | ES_AUTOHSCROLL, true}};
    HWND main = create_main_window();
    show(main);
    for (InputPath path : {InputPath::typing, InputPath::ctrl_v, InputPath::shift_insert,
                           InputPath::context_menu, InputPath::middle_click}) {
        // Without a selection clipboard the middle-click path cannot run. On xcb a selection
        // clipboard is expected, so its absence there fails.
        if (path == InputPath::middle_click && !QApplication::clipboard()->supportsSelection()) {
            EXPECT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
            std::printf("no selection clipboard on this platform: middle click not tried\n");
            continue;
        }
        for (const Case& c : cases) {
            // A number edit refuses typed letters before their width matters.
            if (path == InputPath::typing && (c.style & ES_NUMBER) != 0) {
                continue;
            }
            HWND edit = create_child(main, "edit", "", c.style, 10, 20, kNarrowWidth, 25, 2);
            QLineEdit* widget = line_edit(edit);
            // Each style gets a fresh empty edit, so the text kept depends only on this path.
            enter_along(path, widget, entered);
            const std::string kept = text_of(edit);
            if (c.whole) {
                EXPECT_EQ(kept, entered.toStdString()) << name_of(path);
            } else {
                EXPECT_FALSE(kept.empty()) << name_of(path);
                // At least one W fits, but not all 40.
                EXPECT_LT(kept.size(), 40u) << name_of(path);
                EXPECT_LE(widget->fontMetrics().horizontalAdvance(QString::fromStdString(kept)),
                          widget->width())
                    << name_of(path);
                // Cut to what fits, not shorter: a second input adds nothing more.
                enter_along(path, widget, QStringLiteral("W"));
                EXPECT_EQ(text_of(edit), kept) << name_of(path);
                // What was cut off fits again once there is room.
                widget->end(false);
                // Removing one character frees room for exactly one W, so entering "WW" must give
                // back the same text as kept.
                QTest::keyClick(widget, Qt::Key_Backspace);
                enter_along(path, widget, QStringLiteral("WW"));
                EXPECT_EQ(text_of(edit), kept) << name_of(path);
            }
            // The program is not held to the width.
            ASSERT_TRUE(SetWindowTextA(edit, longer.c_str()));
            EXPECT_EQ(text_of(edit), longer) << name_of(path);
            // Destroying the edit lets the next case create one with the same id and position.
            DestroyWindow(edit);
        }
    }
}

TEST_F(EditTest, PasteOverASelectionReplacesItWithWhatFits) {
    HWND main = create_main_window();
    show(main);
    HWND edit = create_child(main, "edit", "", kTextEdit, 10, 20, kNarrowWidth, 25, 2);
    QLineEdit* widget = line_edit(edit);
    // Fills the narrow edit with as many W's as fit; the result is recorded as full.
    enter_along(InputPath::ctrl_v, widget, QString(40, u'W'));
    const std::string full = text_of(edit);
    widget->selectAll();
    // The selection is replaced, not added to, so a full edit ends up as "12".
    enter_along(InputPath::ctrl_v, widget, QStringLiteral("12"));
    EXPECT_EQ(text_of(edit), "12");
    widget->selectAll();
    enter_along(InputPath::ctrl_v, widget, QString(40, u'W'));
    // A long paste over the selection is cut exactly as it was into the empty edit.
    EXPECT_EQ(text_of(edit), full);
}

// The edit as painted, without focus so that no cursor blinks in it.
QImage picture_of(QLineEdit* edit) {
    return edit->grab().toImage();
}

TEST_F(EditTest, ARefusedInputMethodCommitLeavesNoPreedit) {
    struct Case {
        const char* name;
        DWORD style;
        const char* text_before;
        QString preedit;
        QString committed;
        // Whether the committed string is appended to text_before.
        bool taken;
    };
    // In the width case, "WW" plus eight M's is wider than 60 pixels, so even a plain edit refuses
    // the commit.
    const Case cases[] = {
        {"letter in a number edit", kNumberEdit, "12", QStringLiteral("x"), QStringLiteral("x"),
         false},
        {"format character in a number edit", kNumberEdit, "12", QStringLiteral("zw"),
         QStringLiteral(u"\u200B"), false},
        {"past the width", kTextEdit, "WW", QStringLiteral("MMMMMMMM"), QStringLiteral("MMMMMMMM"),
         false},
        {"digit in a number edit", kNumberEdit, "12", QStringLiteral("3"), QStringLiteral("3"),
         true},
    };
    HWND main = create_main_window();
    show(main);
    for (const Case& c : cases) {
        HWND edit = create_child(main, "edit", c.text_before, c.style, 10, 20, kNarrowWidth, 25, 2);
        QLineEdit* widget = line_edit(edit);
        widget->end(false);
        const QImage without_preedit = picture_of(widget);

        // A preedit string with no attributes shows composing text without changing the edit's
        // text.
        QInputMethodEvent composing(c.preedit, {});
        QApplication::sendEvent(widget, &composing);
        // If the preedit were not drawn, the final picture comparison could not detect one that
        // was left behind.
        ASSERT_NE(picture_of(widget), without_preedit) << c.name << ": preedit not shown";

        // A commit with an empty preedit ends the composition. A refused commit must still remove
        // the preedit from the screen.
        QInputMethodEvent commit;
        commit.setCommitString(c.committed);
        QApplication::sendEvent(widget, &commit);
        // For the digit case this gives "12" + "3" = "123"; a refused commit expects text_before
        // alone.
        const std::string expected =
            std::string(c.text_before) + (c.taken ? c.committed.toStdString() : "");
        EXPECT_EQ(text_of(edit), expected) << c.name;
        if (!c.taken) {
            EXPECT_EQ(picture_of(widget), without_preedit) << c.name << ": preedit left";
        }
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, EditChangesNotifyTheParentAtOnceWithANonzeroCode) {
    HWND main = create_main_window();
    show(main);
    HWND edit = create_child(main, "edit", "", kTextEdit, 10, 120, 125, 25, 4);
    // Clears calls recorded during creation, so only the two edits are counted.
    calls_.clear();

    // A typed key and then SetWindowTextA each produce one EN_CHANGE call into the procedure, so
    // the counts are 1 and then 2.
    QTest::keyClick(line_edit(edit), Qt::Key_A);
    ASSERT_EQ(calls_of(WM_COMMAND).size(), 1u);
    SetWindowTextA(edit, "set");
    ASSERT_EQ(calls_of(WM_COMMAND).size(), 2u);
    for (const Call& call : calls_of(WM_COMMAND)) {
        EXPECT_EQ(call.window, main);
        EXPECT_EQ(LOWORD(call.wparam), 4);
        EXPECT_EQ(HIWORD(call.wparam), EN_CHANGE);
        EXPECT_EQ(call.lparam, reinterpret_cast<LPARAM>(edit));
    }
    // The notifications are sent directly to the procedure, so nothing is left posted in the
    // queue.
    EXPECT_TRUE(take_queued().empty());
}

}  // namespace
}  // namespace platform_test
