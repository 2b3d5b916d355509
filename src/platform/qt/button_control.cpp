#include "platform/qt/button_control.h"

#include <QPainter>
#include <QPushButton>

#include "platform/qt/accessibility.h"
#include "platform/qt/controls.h"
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

bool is_group_box_style(DWORD style) {
    return (style & kButtonTypeMask) == BS_GROUPBOX;
}

// Pressed by the mouse only, and never a default button: Enter presses nothing.
QPushButton* make_push_button(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

// Posted, not sent. A dropped file is posted too, so a click queued behind a drop is handled
// after it, in the order the user did them; and what the parent does on a click (a message
// box, with its own loop) runs from the message loop, not inside Qt's handling of the button.
void post_click(HWND button) {
    if (HWND parent = parent_to_notify(button)) {
        PostMessageA(parent, WM_COMMAND, MAKEWPARAM(button->id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
}

void create_button(HWND window, const CREATESTRUCTA& creation) {
    QWidget* client = parent_client(*window);
    if (is_group_box_style(window->style)) {
        window->kind = ControlKind::group_box;
        adopt_control_widget(window, new GroupBox(window, client), creation);
        update_accessible_names(window);
        return;
    }
    window->kind = ControlKind::push_button;
    QPushButton* button = make_push_button(client);
    adopt_control_widget(window, button, creation);
    button->setText(from_windows_1252(window->text));
    QObject::connect(button, &QPushButton::clicked, [window] { post_click(window); });
}

// The new caption is in the record: a group box paints it from there.
void show_new_caption(HWND window) {
    if (auto* button = control_widget<QPushButton>(window)) {
        button->setText(from_windows_1252(window->text));
    } else if (auto* box = control_widget<GroupBox>(window)) {
        box->update();
        update_accessible_names(window);
    }
}

}  // namespace

LRESULT CALLBACK button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            create_button(window, *reinterpret_cast<const CREATESTRUCTA*>(lparam));
            return 0;
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
            show_new_caption(window);
            return result;
        }
        default:
            return DefWindowProcA(window, message, wparam, lparam);
    }
}
