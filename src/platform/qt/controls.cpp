#include "platform/qt/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "platform/qt/ascii_case.h"
#include "platform/qt/classic_look.h"
#include "platform/qt/edit_control.h"
#include "platform/qt/resources.h"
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

void notify_parent(HWND control, WORD code) {
    HWND__* record = live_window(control);
    if (record == nullptr || record->destroying || live_window(record->parent) == nullptr) {
        return;
    }
    const WPARAM wparam = MAKEWPARAM(record->id, code);
    const LPARAM lparam = reinterpret_cast<LPARAM>(control);
    if (code == BN_CLICKED) {
        PostMessageA(record->parent, WM_COMMAND, wparam, lparam);
    } else {
        SendMessageA(record->parent, WM_COMMAND, wparam, lparam);
    }
}

QWidget* make_widget(HWND window, QWidget* parent) {
    switch (window->kind) {
        case WindowKind::static_control: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case WindowKind::group_box:
            return new GroupBox(window, parent);
        case WindowKind::button: {
            auto* button = new QPushButton(parent);
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setFocusPolicy(Qt::ClickFocus);
            QObject::connect(button, &QPushButton::clicked,
                             [window] { notify_parent(window, BN_CLICKED); });
            return button;
        }
        case WindowKind::edit:
            return make_edit_control(window->style, parent);
        case WindowKind::registered:
            break;
    }
    return nullptr;
}

}  // namespace

std::optional<WindowKind> control_kind(const char* class_name, DWORD style) {
    if (class_name == nullptr || reinterpret_cast<std::uintptr_t>(class_name) <= 0xFFFF) {
        return std::nullopt;
    }
    if (equals_ignoring_ascii_case(class_name, "STATIC")) {
        return WindowKind::static_control;
    }
    if (equals_ignoring_ascii_case(class_name, "BUTTON")) {
        return (style & kButtonTypeMask) == BS_GROUPBOX ? WindowKind::group_box
                                                        : WindowKind::button;
    }
    if (equals_ignoring_ascii_case(class_name, "EDIT")) {
        return WindowKind::edit;
    }
    return std::nullopt;
}

bool build_control(HWND window, int x, int y, int width, int height) {
    HWND__* parent = live_window(window->parent);
    if (parent == nullptr || parent->client == nullptr) {
        return false;
    }
    QWidget* widget = make_widget(window, parent->client);
    apply_classic_style(widget);
    widget->setGeometry(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                        width == CW_USEDEFAULT ? 0 : width, height == CW_USEDEFAULT ? 0 : height);
    window->widget = widget;
    // Sets the first text before any change notification is connected, as on Windows.
    apply_window_text(*window, window->text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QObject::connect(edit, &QLineEdit::textChanged,
                         [window] { notify_parent(window, EN_CHANGE); });
    }
    return true;
}
