#include "platform/qt/button_control.h"

#include <QPainter>

#include "platform/qt/window_records.h"
#include "platform/qt/windows_1252.h"

namespace {

constexpr DWORD kButtonTypeMask = 0x0F;
// Where a group box's title sits on its frame line, and the gap cut into the line around it.
constexpr int kGroupTitleIndent = 8;
constexpr int kGroupTitleGap = 2;

// A classic group box: an etched frame with the title on its top line. It takes no mouse
// input, so controls it surrounds stay clickable even when it lies above them.
class GroupBox : public QWidget {
  public:
    GroupBox(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        HWND__* record = live_window(window_);
        const QString title = record != nullptr ? from_windows_1252(record->text) : QString();
        const QFontMetrics metrics = fontMetrics();
        const int line_y = metrics.height() / 2;
        const QRect frame = rect().adjusted(0, line_y, 0, 0);

        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(frame.adjusted(0, 0, -2, -2));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
        if (title.isEmpty()) {
            return;
        }
        const QRect title_rect(kGroupTitleIndent, 0,
                               metrics.horizontalAdvance(title) + 2 * kGroupTitleGap,
                               metrics.height());
        painter.fillRect(title_rect, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(title_rect.adjusted(kGroupTitleGap, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, title);
    }

  private:
    HWND window_;
};

}  // namespace

bool is_group_box_style(DWORD style) {
    return (style & kButtonTypeMask) == BS_GROUPBOX;
}

QPushButton* make_push_button(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

void show_button_text(QPushButton& button, const std::string& text) {
    button.setText(from_windows_1252(text));
}

QWidget* make_group_box(HWND window, QWidget* parent) {
    return new GroupBox(window, parent);
}

void show_group_box_text(QWidget& box) {
    box.update();
}
