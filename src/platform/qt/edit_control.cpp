#include "platform/qt/edit_control.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/qt/accessibility.h"
#include "platform/qt/controls.h"
#include "platform/qt/text_out.h"
#include "platform/qt/windows_1252.h"

namespace {

constexpr DWORD kEditAlignMask = 0x03;
constexpr int kBorderMargin = 1;
// QLineEdit keeps this much room each side of the text, and one more pixel, before it scrolls.
constexpr int kLineEditSideRoom = 2;
constexpr int kLineEditExtraRoom = 1;
constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier;

// Keys bound to an editing action (paste, undo, select all, cursor movement, ...), which
// edit rather than type.
bool is_editing_shortcut(const QKeyEvent* event) {
    for (int key = QKeySequence::HelpContents; key <= QKeySequence::Cancel; ++key) {
        if (event->matches(static_cast<QKeySequence::StandardKey>(key))) {
            return true;
        }
    }
    return false;
}

// What a key would insert into the text: empty for editing keys, which carry control
// characters (backspace, delete, return, tab, escape) or nothing.
QString typed_text(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control ||
        is_editing_shortcut(event)) {
        return QString();
    }
    return text;
}

bool all_digits(const QString& text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

class EditControl : public QLineEdit {
  public:
    EditControl(DWORD style, QWidget* parent) : QLineEdit(parent), style_(style) {
        setFrame(false);
        if ((style_ & WS_BORDER) != 0) {
            setTextMargins(kBorderMargin, kBorderMargin, kBorderMargin, kBorderMargin);
        }
        setFocusPolicy(Qt::ClickFocus);
        setAcceptDrops(false);  // dropped files go to the window, as on Windows
        const bool right = (style_ & kEditAlignMask) == ES_RIGHT;
        setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
            paste_fitting(QClipboard::Clipboard);
            event->accept();
            return;
        }
        const QString typed = typed_text(event);
        if (!typed.isEmpty() &&
            (refuses_digits_only(typed, event->modifiers()) || !fits_after_inserting(typed))) {
            QApplication::beep();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        const QString committed = event->commitString();
        if (!committed.isEmpty() &&
            (refuses_digits_only(committed, {}) || !fits_after_inserting(committed))) {
            QApplication::beep();
            // An empty event ends the composition, so no preedit stays behind.
            QInputMethodEvent cleared;
            QLineEdit::inputMethodEvent(&cleared);
            event->accept();
            return;
        }
        QLineEdit::inputMethodEvent(event);
    }

    // The standard menu, with its Paste taking only what fits.
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QString paste_text = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(paste_text)) {
                QObject::disconnect(action, nullptr, this, nullptr);
                QObject::connect(action, &QAction::triggered, this,
                                 [this] { paste_fitting(QClipboard::Clipboard); });
            }
        }
        menu->popup(event->globalPos());
    }

    // A middle click pastes the X11 selection, cut to fit like any paste.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton && !isReadOnly() &&
            QApplication::clipboard()->supportsSelection()) {
            deselect();
            paste_fitting(QClipboard::Selection);
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        if ((style_ & WS_BORDER) != 0) {
            QPainter painter(this);
            painter.setPen(isEnabled() ? palette().color(QPalette::WindowText)
                                       : palette().color(QPalette::Dark));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

  private:
    bool refuses_digits_only(const QString& typed, Qt::KeyboardModifiers modifiers) const {
        return (style_ & ES_NUMBER) != 0 &&
               ((modifiers & kCommandModifiers) != 0 || !all_digits(typed));
    }

    // Pasted text gets in whatever ES_NUMBER says, as far as it fits.
    void paste_fitting(QClipboard::Mode mode) {
        QString pasted = QApplication::clipboard()->text(mode);
        if (!fits_after_inserting(pasted)) {
            // The longest start that fits; a clipboard may hold megabytes.
            qsizetype fitting = 0;
            qsizetype too_long = pasted.size();
            while (too_long - fitting > 1) {
                const qsizetype middle = fitting + (too_long - fitting) / 2;
                (fits_after_inserting(pasted.left(middle)) ? fitting : too_long) = middle;
            }
            if (fitting > 0 && pasted.at(fitting - 1).isHighSurrogate()) {
                --fitting;
            }
            pasted.truncate(fitting);
        }
        if (!pasted.isEmpty() || hasSelectedText()) {
            insert(pasted);
        }
    }

    bool fits_after_inserting(const QString& inserted) const {
        if ((style_ & ES_AUTOHSCROLL) != 0) {
            return true;
        }
        QString after = text();
        if (hasSelectedText()) {
            after.remove(selectionStart(), selectedText().size());
            after.insert(selectionStart(), inserted);
        } else {
            after.insert(cursorPosition(), inserted);
        }
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                                   .marginsRemoved(textMargins());
        const int cursor = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
        const int room = contents.width() - 2 * kLineEditSideRoom - kLineEditExtraRoom - cursor;
        return fontMetrics().horizontalAdvance(after) <= room;
    }

    DWORD style_;
};

// Any length, whatever the styles, showing the start of a long text as Windows does.
void show_edit_text(QLineEdit& edit, const char* text) {
    edit.setText(from_windows_1252(text != nullptr ? text : ""));
    edit.setCursorPosition(0);
}

// Sent at once, so the parent sees each change as it happens.
void send_change(HWND edit) {
    if (HWND parent = parent_to_notify(edit)) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(edit->id, EN_CHANGE),
                     reinterpret_cast<LPARAM>(edit));
    }
}

void create_edit(HWND window, const CREATESTRUCTA& creation) {
    window->kind = ControlKind::edit;
    auto* edit = new EditControl(window->style, parent_client(*window));
    adopt_control_widget(window, edit, creation);
    // The first text is set before changes are reported, as on Windows.
    show_edit_text(*edit, creation.lpszName);
    QObject::connect(edit, &QLineEdit::textChanged, [window] { send_change(window); });
    update_accessible_names(window);
}

}  // namespace

LRESULT CALLBACK edit_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            create_edit(window, *reinterpret_cast<const CREATESTRUCTA*>(lparam));
            return 0;
        case WM_SETTEXT:
            if (auto* edit = control_widget<EditControl>(window)) {
                show_edit_text(*edit, reinterpret_cast<const char*>(lparam));
                return TRUE;
            }
            return FALSE;
        case WM_GETTEXT: {
            const auto* edit = control_widget<EditControl>(window);
            return copy_text_out(edit != nullptr ? to_windows_1252(edit->text()) : std::string(),
                                 reinterpret_cast<char*>(lparam), static_cast<long long>(wparam));
        }
        default:
            return DefWindowProcA(window, message, wparam, lparam);
    }
}
