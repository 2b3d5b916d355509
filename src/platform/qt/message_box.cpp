// MessageBoxA: a modal box with one OK button, laid out as Windows lays out its text, read by
// screen readers, copied by Ctrl+C, and ended when its owner goes.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/qt/accessibility.h"
#include "platform/qt/classic_look.h"
#include "platform/qt/test_seams.h"
#include "platform/qt/window_records.h"
#include "platform/qt/windows_1252.h"

namespace {

constexpr UINT kIconMask = 0xF0;
constexpr UINT kIconQuestion = 0x20;
constexpr int kTabStopChars = 8;  // Windows message boxes: a tab stop every 8 average chars
// Wider than any line of a box, so that a line is laid out whole and measured, never wrapped.
constexpr qreal kUnboundedLineWidth = 1e6;
constexpr int kBoxMargin = 11;
constexpr int kIconToText = 12;
constexpr int kTextToButton = 14;
constexpr int kOkMinimumWidth = 75;
constexpr char kCopyRule[] = "---------------------------\n";
constexpr char kCopyButtons[] = "OK   \n";

win32_test::MessageBoxObserver message_box_observer;

// The text as the box shows, speaks and copies it: CR LF becomes LF, a lone CR is dropped.
QString shown_text(const QString& text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.remove(QLatin1Char('\r'));
    return normalised;
}

// The box as Ctrl+C copies it on Windows, with LF line breaks.
QString copied_text(const QString& caption, const QString& text) {
    const QString rule = QLatin1String(kCopyRule);
    return rule + caption + u'\n' + rule + text + u'\n' + rule + QLatin1String(kCopyButtons) + rule;
}

// The mean width of the alphabet, as Windows measures a font for dialogs. A font's own
// average is often narrower than its letters, which pushes labels past their tab stop.
int average_char_width(const QFontMetrics& metrics) {
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return (alphabet / 26 + 1) / 2;
}

// Lines of text with tabs expanded to fixed stops, which a QLabel cannot set; read by screen
// readers as a static text holding exactly the shown text.
class TabbedText : public QWidget, public DescribedWidget {
  public:
    TabbedText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        setStyle(classic_style());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(kTabStopChars * average_char_width(fontMetrics()));
        int width = 0;
        for (const QString& line : text_.split(QLatin1Char('\n'))) {
            auto layout = std::make_unique<QTextLayout>(line, font());
            layout->setTextOption(option);
            layout->beginLayout();
            QTextLine text_line = layout->createLine();
            text_line.setLineWidth(kUnboundedLineWidth);
            layout->endLayout();
            width = std::max(width, static_cast<int>(std::ceil(text_line.naturalTextWidth())));
            lines_.push_back(std::move(layout));
        }
        setFixedSize(width, fontMetrics().lineSpacing() * static_cast<int>(lines_.size()));
    }

    QAccessible::Role accessible_role() const override { return QAccessible::StaticText; }
    QString accessible_name() const override { return text_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const int spacing = fontMetrics().lineSpacing();
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            lines_[i]->draw(&painter, QPointF(0, static_cast<double>(spacing) * i));
        }
    }

  private:
    QString text_;
    std::vector<std::unique_ptr<QTextLayout>> lines_;
};

// The box's window: Ctrl+C (and the platform's other copy keys) puts the box on the clipboard.
class BoxDialog : public QDialog {
  public:
    BoxDialog(QWidget* parent, const QString& caption, const QString& text)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
          copy_(copied_text(caption, text)) {
        setWindowTitle(caption);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(copy_);
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }

  private:
    QString copy_;
};

// The box's picture for its flags, or null for none.
QPixmap icon_for(UINT flags) {
    switch (flags & kIconMask) {
        case MB_ICONERROR:
            return QPixmap(QStringLiteral(":/layer/box/error.png"));
        case kIconQuestion:
            return QPixmap(QStringLiteral(":/layer/box/question.png"));
        case MB_ICONEXCLAMATION:
            return QPixmap(QStringLiteral(":/layer/box/exclamation.png"));
        case MB_ICONINFORMATION:
            return QPixmap(QStringLiteral(":/layer/box/information.png"));
        default:
            return QPixmap();
    }
}

// A new, hidden box with its OK button focused; the parent owns it, and the caller may
// delete it first.
BoxDialog* build_box(QWidget* parent, const QString& caption, const QString& text, UINT flags) {
    auto* box = new BoxDialog(parent, caption, text);
    box->setPalette(classic_palette());
    box->setFont(classic_font());  // before the text measures itself
    box->setModal(true);

    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(kBoxMargin, kBoxMargin, kBoxMargin, kBoxMargin);
    layout->setHorizontalSpacing(kIconToText);
    layout->setVerticalSpacing(kTextToButton);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QPixmap icon = icon_for(flags);
    int text_column = 0;
    if (!icon.isNull()) {
        auto* picture = new QLabel(box);
        picture->setPixmap(icon);
        picture->setAlignment(Qt::AlignTop);
        layout->addWidget(picture, 0, 0, Qt::AlignTop);
        text_column = 1;
    }
    layout->addWidget(new TabbedText(text, box), 0, text_column, Qt::AlignLeft | Qt::AlignVCenter);
    auto* ok = new QPushButton(QStringLiteral("OK"), box);
    ok->setMinimumWidth(kOkMinimumWidth);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);
    layout->addWidget(ok, 1, 0, 1, text_column + 1, Qt::AlignHCenter);
    apply_classic_style(box);
    ok->setFocus();
    return box;
}

// The box's own loop, as on Windows: messages posted meanwhile are dispatched here. IDOK when
// the user closes the box; 0 when its owner is destroyed or a quit is posted (left queued).
int run_box(QPointer<BoxDialog> box, HWND owner) {
    const bool owned = live_window(owner) != nullptr;
    MSG msg;
    for (;;) {
        if ((owned && live_window(owner) == nullptr) || box == nullptr) {
            return 0;
        }
        if (!box->isVisible()) {
            return IDOK;  // OK, Enter, Escape and the close button all answer OK
        }
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        } else if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        } else {
            DispatchMessageA(&msg);
        }
    }
}

int show_box(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    install_accessibility();
    HWND__* owner_record = live_window(owner);
    QWidget* parent = owner_record != nullptr && owner_record->widget != nullptr
                          ? owner_record->widget->window()
                          : nullptr;
    QPointer<BoxDialog> box =
        build_box(parent, from_windows_1252(caption), shown_text(from_windows_1252(text)), flags);
    box->show();
    // Active with OK focused, so a screen reader speaks the box unasked.
    if ((flags & MB_SETFOREGROUND) != 0) {
        box->raise();
    }
    box->activateWindow();
    const int result = run_box(box, owner);
    // Owned by the owner's widget, which may have gone first and taken the box with it.
    delete box.data();
    return result;
}

}  // namespace

// IDOK once the user closes the box; 0 when its owner is destroyed or a quit is posted while
// it is up, or without a QApplication. While an observer is set, the observer's answer.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    const std::string text_bytes = text != nullptr ? text : "";
    const std::string caption_bytes = caption != nullptr ? caption : "Error";
    if (message_box_observer) {
        return message_box_observer(
            win32_test::MessageBoxCall{owner, text_bytes, caption_bytes, flags});
    }
    if (QApplication::instance() == nullptr) {
        return 0;
    }
    return show_box(owner, text_bytes, caption_bytes, flags);
}

void win32_test::set_message_box_observer(MessageBoxObserver new_observer) {
    message_box_observer = std::move(new_observer);
}
