/*
 * Builds the Qt widgets that stand for a window of a registered class and keeps them laid out. A
 * top-level window gets a FrameWindow, sized by taking the classic frame metrics off the outer
 * size, with a ClientArea inset by the client edge. A child window gets only a ClientArea placed
 * in its parent's client. Both widgets keep the HWND and look the record up again on every event,
 * so they do nothing once the window is gone. Painting and closing are turned into WM_PAINT and
 * WM_CLOSE sent to the window procedure.
 */
#include "platform/qt/class_window_widgets.h"

#include <qdrawutil.h>

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/classic_look.h"
#include "platform/qt/file_drops.h"
#include "platform/qt/resources.h"
#include "platform/qt/window_geometry.h"
#include "platform/qt/window_records.h"
#include "platform/qt/windows_1252.h"

namespace {

// Classic metrics: SM_CXFIXEDFRAME, SM_CXFRAME, SM_CYCAPTION, SM_CXEDGE.
constexpr int kFixedFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kCaption = 19;
constexpr int kClientEdge = 2;

// Only WS_EX_CLIENTEDGE adds a sunken edge, 2 pixels on each side; any other extended style gives
// 0.
int client_edge(DWORD ex_style) {
    return (ex_style & WS_EX_CLIENTEDGE) != 0 ? kClientEdge : 0;
}

// Paints the class background and asks the window procedure to paint.
class ClientArea : public QWidget {
  public:
    // An invalid colour means the class has no background brush. The palette and auto-fill are
    // then left alone, so Qt fills nothing and the window procedure draws all of it.
    ClientArea(HWND window, QColor background, QWidget* parent) : QWidget(parent), window_(window) {
        if (background.isValid()) {
            QPalette p = palette();
            p.setColor(QPalette::Window, background);
            setPalette(p);
            setAutoFillBackground(true);
        }
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        HWND__* record = live_window(window_);
        // The painting flag drops a paint event that arrives while WM_PAINT is still being
        // handled, rather than nesting a second WM_PAINT.
        if (record == nullptr || record->painting) {
            return;
        }
        record->painting = true;
        // The event's rectangle is kept in the record for as long as the message is being sent.
        record->paint_rect = event->rect();
        SendMessageA(window_, WM_PAINT, 0, 0);
        // The record is looked up again because the WM_PAINT handler may have destroyed the
        // window, which would leave the earlier pointer dangling.
        if (HWND__* still = live_window(window_)) {
            still->painting = false;
        }
    }

  private:
    HWND window_;
};

// The top-level widget: stands for the caption and frame, which the window manager draws,
// and draws the sunken client edge itself.
class FrameWindow : public QWidget {
  public:
    FrameWindow(HWND window, Qt::WindowFlags flags) : QWidget(nullptr, flags), window_(window) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        HWND__* record = live_window(window_);
        if (record == nullptr || (record->ex_style & WS_EX_CLIENTEDGE) == 0) {
            return;
        }
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), true);
    }

    void resizeEvent(QResizeEvent*) override {
        HWND__* record = live_window(window_);
        if (record != nullptr && record->client != nullptr) {
            const int edge = client_edge(record->ex_style);
            // This keeps the client inset by the edge on every side. For example, a 300x200 frame
            // with WS_EX_CLIENTEDGE puts the client at (2,2) with a size of 296x196.
            record->client->setGeometry(rect().adjusted(edge, edge, -edge, -edge));
        }
    }

    // The window procedure decides: DefWindowProcA destroys the window.
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event stops Qt from closing the widget itself. The window goes away only if
        // the procedure passes WM_CLOSE on to DefWindowProcA.
        event->ignore();
        if (live_window(window_) != nullptr) {
            SendMessageA(window_, WM_CLOSE, 0, 0);
        }
    }

  private:
    HWND window_;
};

Qt::WindowFlags frame_flags(DWORD style) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    // WS_CAPTION is two bits, so both must be set. A lone WS_BORDER gives a frameless widget.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if ((style & WS_SYSMENU) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if ((style & WS_MINIMIZEBOX) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

}  // namespace

// For example, with WS_THICKFRAME, a full caption and a client edge, an outer size of 400x300
// gives 400-8-4=388 by 300-8-19-4=269. Each result is clamped at 0.
QSize client_size_for(DWORD style, DWORD ex_style, QSize outer) {
    int frame = 0;
    if ((style & WS_THICKFRAME) != 0) {
        frame = kSizingFrame;
    } else if ((style & (WS_CAPTION | WS_BORDER)) != 0) {
        frame = kFixedFrame;
    }
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaption : 0;
    const int edge = client_edge(ex_style);
    return QSize(std::max(0, outer.width() - 2 * frame - 2 * edge),
                 std::max(0, outer.height() - 2 * frame - caption - 2 * edge));
}

void build_class_window(HWND window, const WNDCLASSEXA& window_class, int x, int y, int width,
                        int height) {
    const QColor background = system_brush_color(window_class.hbrBackground);
    HICON icon = window_class.hIcon != nullptr ? window_class.hIcon : window_class.hIconSm;
    QWidget* client = nullptr;

    // A window with no parent is top-level and gets its own frame widget. Any other window becomes
    // a plain client inside its parent's client.
    if (window->parent == nullptr) {
        const QSize inner =
            client_size_for(window->style, window->ex_style, top_level_outer_size(width, height));
        const int edge = client_edge(window->ex_style);

        auto* frame = new FrameWindow(window, frame_flags(window->style));
        frame->setPalette(classic_palette());
        frame->setAutoFillBackground(true);
        show_class_window_text(*frame, window->text);
        if (icon != nullptr) {
            frame->setWindowIcon(icon->icon);
        }
        // The frame widget holds only the client and its edge, because the window manager draws
        // the caption and border outside it. Only WS_THICKFRAME leaves it resizable.
        const QSize frame_size(inner.width() + 2 * edge, inner.height() + 2 * edge);
        if ((window->style & WS_THICKFRAME) != 0) {
            frame->resize(frame_size);
        } else {
            frame->setFixedSize(frame_size);
        }
        // With CW_USEDEFAULT, y is not used and the window manager places the frame.
        if (x != CW_USEDEFAULT) {
            frame->move(x, y);
        }
        if ((window->ex_style & WS_EX_ACCEPTFILES) != 0) {
            accept_file_drops(frame, window);
        }
        client = new ClientArea(window, background, frame);
        client->setGeometry(edge, edge, inner.width(), inner.height());
        window->widget = frame;
    } else {
        client = new ClientArea(window, background, parent_client(*window));
        client->setGeometry(child_rect(x, y, width, height));
        window->widget = client;
    }
    // The cursor goes on the client only, so the sunken edge keeps the default cursor.
    if (window_class.hCursor != nullptr && window_class.hCursor->cursor) {
        client->setCursor(*window_class.hCursor->cursor);
    }
    window->client = client;
    // This runs last so that the style and font also reach the client just created.
    apply_classic_style(window->widget);
}

void show_class_window_text(QWidget& widget, const std::string& text) {
    // A child's widget is not a window and has no title to show.
    if (widget.isWindow()) {
        widget.setWindowTitle(from_windows_1252(text));
    }
}
