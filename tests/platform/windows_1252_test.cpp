// Window texts as Windows-1252 bytes: the codec alone, then through the window text calls.
#include "platform/qt/windows_1252.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "window_fixture.h"

namespace platform_test {
namespace {

using win32_test::widget_of;

// A right-aligned, scrolling edit that holds texts wider than its box.
constexpr DWORD kTextEdit = kChild | WS_BORDER | ES_RIGHT | ES_AUTOHSCROLL;

// NUL is left out because the texts travel as C strings, where a NUL would end them. That leaves
// 255 bytes, 0x01 to 0xFF.
std::string every_byte_but_nul() {
    std::string bytes;
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

struct Mapping {
    unsigned char byte;
    char16_t character;
};

// The Windows characters of 0x80..0x9F, the five undefined bytes, and Latin-1 around them.
constexpr Mapping kMappings[] = {
    {0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A},
    {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D},
    {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
    {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9C, 0x0153}, {0x9D, 0x009D},
    {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xAD, 0x00AD}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
};

TEST(Windows1252, EveryByteRoundTripsThroughItsOwnCharacter) {
    const std::string bytes = every_byte_but_nul();
    const QString text = from_windows_1252(bytes);
    // There is one character per byte. The loop then checks that each character first appears at
    // its own index, so no two bytes decode alike and the encoder can invert the decoder.
    ASSERT_EQ(text.size(), 255);
    for (qsizetype i = 0; i < text.size(); ++i) {
        EXPECT_EQ(text.indexOf(text.at(i)), i) << "two bytes share U+" << int(text.at(i).unicode());
    }
    EXPECT_EQ(to_windows_1252(text), bytes);
    // The table pins exact values in both directions, which the round trip alone cannot show.
    for (const Mapping& m : kMappings) {
        const std::string byte(1, static_cast<char>(m.byte));
        EXPECT_EQ(from_windows_1252(byte), QString(QChar(m.character))) << int(m.byte);
        EXPECT_EQ(to_windows_1252(QString(QChar(m.character))), byte) << int(m.byte);
    }
}

TEST(Windows1252, CharactersTheCodePageLacksBecomeOneQuestionMarkEach) {
    struct Case {
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {QStringLiteral(u"a\u0101b"), "a?b"},
        {QString(QChar(0x0080)), "?"},  // the C1 control whose byte is the euro sign
        {QString(QChar(0x009F)), "?"},
        {QStringLiteral(u"\u200B\u2212\u4E2D"), "???"},
        {QStringLiteral(u"x\U0001D11Ey"), "x?y"},
        {QStringLiteral(u"\u20AC\u2019\u00FF"), "\x80\x92\xFF"},
    };
    // Each character without a byte becomes a single '?'. That includes one outside the BMP:
    // U+1D11E is two UTF-16 units in the QString, yet "x\U0001D11Ey" gives "x?y". U+0080 and
    // U+009F are refused because their bytes carry other characters.
    for (const Case& c : cases) {
        EXPECT_EQ(to_windows_1252(c.text), c.bytes) << c.text.toStdString();
    }
}

TEST_F(WindowTest, EveryKindOfWindowRoundTripsEveryByte) {
    const std::string bytes = every_byte_but_nul();
    HWND main = create_main_window();
    const HWND windows[] = {
        main,
        create_child(main, "edit", "", kChild | WS_BORDER | ES_RIGHT, 10, 20, 125, 25, 2),
        create_child(main, "edit", "", kTextEdit, 10, 60, 125, 25, 3),
        create_child(main, "edit", "", kChild | WS_BORDER | ES_NUMBER, 10, 100, 125, 25, 4),
        create_child(main, "STATIC", "", kChild, 10, 140, 125, 25, 5),
        create_child(main, "button", "", kChild | BS_PUSHBUTTON, 10, 180, 125, 25, 6),
        create_child(main, "button", "", kChild | BS_DEFPUSHBUTTON, 10, 220, 125, 25, 7),
        create_child(main, "button", "", kChild | BS_GROUPBOX, 10, 260, 125, 60, 8),
    };
    for (HWND window : windows) {
        const char* kind = widget_of(window)->metaObject()->className();
        ASSERT_TRUE(SetWindowTextA(window, bytes.c_str())) << kind;
        char buffer[300];
        // The 'x' fill makes any byte that GetWindowTextA did not write stand out.
        std::memset(buffer, 'x', sizeof buffer);
        // The count excludes the terminator: 255 text bytes.
        EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 255) << kind;
        EXPECT_EQ(std::string(buffer), bytes) << kind;
    }
    const QString title = widget_of(main)->windowTitle();
    ASSERT_EQ(title.size(), 255);
    // The text starts at byte 0x01, so byte b sits at index b - 1. Byte 0x80 lands at 127 and must
    // show as U+20AC, not as the C1 control.
    EXPECT_EQ(title.at(0x80 - 1), QChar(0x20AC));
    EXPECT_EQ(title.at(0xE9 - 1), QChar(0x00E9));
}

TEST_F(WindowTest, WindowsCharactersAreWhatTheWidgetsShow) {
    HWND main = create_main_window();
    HWND edit = create_child(main, "edit", "", kTextEdit, 10, 20, 125, 25, 2);
    HWND label = create_child(main, "STATIC", "", kChild, 10, 100, 125, 25, 4);
    HWND button = create_child(main, "button", "", kChild | BS_DEFPUSHBUTTON, 10, 140, 125, 25, 5);
    for (const Mapping& m : kMappings) {
        // The angle brackets make the byte sit between other characters rather than alone, and a
        // string stays non-empty even for unusual bytes.
        const std::string text = std::string("<") + static_cast<char>(m.byte) + ">";
        const QString shown = QStringLiteral("<") + QChar(m.character) + QStringLiteral(">");
        for (HWND window : {main, edit, label, button}) {
            SetWindowTextA(window, text.c_str());
        }
        EXPECT_EQ(widget_of(main)->windowTitle(), shown) << int(m.byte);
        EXPECT_EQ(qobject_cast<QLineEdit*>(widget_of(edit))->text(), shown) << int(m.byte);
        EXPECT_EQ(qobject_cast<QLabel*>(widget_of(label))->text(), shown) << int(m.byte);
        EXPECT_EQ(qobject_cast<QPushButton*>(widget_of(button))->text(), shown) << int(m.byte);
    }
}

TEST_F(EditTest, TypedOrPastedCharactersOutsideTheCodePageReadBackAsQuestionMarks) {
    HWND main = create_main_window();
    show(main);
    HWND edit = create_child(main, "edit", "", kTextEdit, 10, 20, 250, 25, 2);
    auto* widget = qobject_cast<QLineEdit*>(widget_of(edit));
    for (QChar typed : QStringLiteral(u"\u00E9\u20AC\u0101\u4E2D")) {
        // Key_unknown with a text delivers the character as typed input only. é and € have bytes
        // (0xE9, 0x80), while ā and 中 do not, so they read back as '?'.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(typed), Qt::NoModifier);
    }
    EXPECT_EQ(text_of(edit), "\xE9\x80??");
    QApplication::clipboard()->setText(QStringLiteral(u"\u2019\u03A9\U0001F600z"));
    // The paste appends at the cursor: ’ becomes 0x92, Ω becomes '?', U+1F600 becomes a single '?'
    // despite being two UTF-16 units, and z stays z.
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text_of(edit), "\xE9\x80??\x92??z");
}

}  // namespace
}  // namespace platform_test
