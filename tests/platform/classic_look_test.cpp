// The one font of the layer: whatever font the desktop gives the application, before or after
// the windows exist, controls and boxes keep DejaVu Sans at 12 px and look the same.
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QTimer>
#include <functional>

#include "window_fixture.h"

namespace platform_test {
namespace {

// The ways a desktop's font reaches a Qt application: its platform theme sets the application
// font (at start or when the setting changes), and may set fonts per widget class.
struct DesktopFont {
    // Label printed with each failed expectation, so a failure shows which desktop case it came
    // from.
    const char* name;
    // Runs before the main window and its controls are created, as when a theme sets the font at
    // start.
    std::function<void()> before_windows;
    // Runs after the windows are shown, as when the desktop setting changes while the program
    // runs; in the message box test it runs while the box is open.
    std::function<void()> after_windows;
};

// Every attribute of this font differs from the pinned one: serif family, 20 points, bold, italic
// and 2 px extra letter spacing. Any one of them leaking through fails a check in
// expect_pinned_font.
QFont large_font() {
    QFont font(QStringLiteral("DejaVu Serif"), 20, QFont::Bold, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

// Uses the same five class names that DesktopFontReset puts back, so nothing set here outlives the
// case.
void set_class_fonts() {
    for (const char* name : {"QWidget", "QPushButton", "QLineEdit", "QLabel", "QDialog"}) {
        QApplication::setFont(large_font(), name);
    }
}

// "none" comes first, so each test takes its reference image with no desktop font applied and
// compares every later case against it.
const DesktopFont kDesktopFonts[] = {
    {"none", [] {}, [] {}},
    {"application font before", [] { QApplication::setFont(large_font()); }, [] {}},
    {"application font after", [] {}, [] { QApplication::setFont(large_font()); }},
    {"class fonts before", set_class_fonts, [] {}},
    {"class fonts after", [] {}, set_class_fonts},
};

// Puts back the font the test program started with, class fonts included.
class DesktopFontReset {
  public:
    // Resets the class fonts first and the application font last, so the next loop iteration
    // starts with nothing left from the one before.
    ~DesktopFontReset() {
        for (const char* name : {"QWidget", "QPushButton", "QLineEdit", "QLabel", "QDialog"}) {
            QApplication::setFont(saved_, name);
        }
        QApplication::setFont(saved_);
    }

  private:
    // Taken at construction, before the case's before_windows runs.
    QFont saved_ = QApplication::font();
};

// Checks the top-level widget and every descendant. QFontInfo reports the font actually resolved,
// so a family that fell back to another fails the family check. Letter spacing is read from QFont,
// because QFontInfo does not report it.
void expect_pinned_font(QWidget* top, const char* desktop) {
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        const QFontInfo info(widget->font());
        EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"))
            << desktop << ": " << widget->metaObject()->className();
        EXPECT_EQ(info.pixelSize(), 12) << desktop << ": " << widget->metaObject()->className();
        EXPECT_EQ(info.weight(), QFont::Normal) << desktop;
        EXPECT_FALSE(info.italic()) << desktop;
        EXPECT_EQ(widget->font().letterSpacing(), 0) << desktop;
    }
}

TEST_F(WindowTest, ControlsKeepThePinnedFontWhateverTheDesktopFont) {
    QImage reference;
    for (const DesktopFont& desktop : kDesktopFonts) {
        // Constructed before anything else in the loop body, so it is destroyed last and restores
        // the fonts at the end of each iteration.
        DesktopFontReset reset;
        desktop.before_windows();
        HWND main = create_main_window();
        create_child(main, "button", "Sun position", kChild | BS_GROUPBOX, 5, 5, 130, 40, 1);
        create_child(main, "edit", "135", kChild | WS_BORDER | ES_RIGHT | ES_NUMBER, 10, 20, 120,
                     20, 2);
        create_child(main, "button", "Write to file", kChild, 160, 20, 120, 25, 3);
        create_child(main, "static", "unused", kChild, 160, 60, 120, 20, 4);
        show(main);
        desktop.after_windows();
        // Delivers the font-change events that after_windows causes before the widgets are checked
        // and grabbed.
        QApplication::processEvents();

        // window() climbs from the main window's widget to its top-level widget, so every child
        // control is checked and appears in the grab.
        QWidget* top = win32_test::widget_of(main)->window();
        expect_pinned_font(top, desktop.name);
        const QImage image = top->grab().toImage();
        if (reference.isNull()) {
            reference = image;
        }
        // Pixel-exact comparison: any change in size or in a glyph fails.
        EXPECT_TRUE(image == reference) << desktop.name << ": the window looks different";
    }
}

TEST_F(WindowTest, MessageBoxesKeepThePinnedFontWhateverTheDesktopFont) {
    // One main window serves all cases; only the message box is created again for each case.
    HWND main = create_main_window();
    show(main);
    QImage reference;
    for (const DesktopFont& desktop : kDesktopFonts) {
        DesktopFontReset reset;
        desktop.before_windows();
        QImage image;
        bool seen = false;
        // A zero-delay single shot runs once MessageBoxA's modal loop processes events, when the
        // box is the active modal widget. If no modal widget is found, seen stays false and the
        // ASSERT below fails.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) {
                return;
            }
            seen = true;
            desktop.after_windows();
            QApplication::processEvents();
            expect_pinned_font(box, desktop.name);
            image = box->grab().toImage();
            // Closing the box lets MessageBoxA return, so the loop can go on to the next case.
            box->close();
        });
        MessageBoxA(main, "Sun position:\t0 to 360\r\nStartpos at feet:\t1 to 360", "Help",
                    MB_ICONINFORMATION);
        ASSERT_TRUE(seen) << desktop.name;
        if (reference.isNull()) {
            reference = image;
        }
        // Sizes are compared on their own, so a mismatch reports the dimensions and not just a
        // failed image equality.
        EXPECT_EQ(image.size(), reference.size()) << desktop.name;
        EXPECT_TRUE(image == reference) << desktop.name << ": the box looks different";
    }
}

}  // namespace
}  // namespace platform_test
