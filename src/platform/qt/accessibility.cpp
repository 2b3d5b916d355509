#include "platform/qt/accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "platform/qt/window_records.h"
#include "platform/qt/windows_1252.h"

namespace {

bool is_group_box(const HWND__& window) {
    return window.kind == ControlKind::group_box;
}

bool is_edit(const HWND__& window) {
    return window.kind == ControlKind::edit;
}

// Decides what a widget of ours is at each question, never when Qt makes the interface: Qt
// asks while the widget is still being built (on a title or a parent being set), before the
// window's record knows it and before a DescribedWidget is one, and keeps the first interface
// it gets. Widgets that turn out not to be ours answer as Qt's generic widget does.
class LayerAccessible : public QAccessibleWidget {
  public:
    explicit LayerAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        if (const DescribedWidget* described = described_widget()) {
            return described->accessible_role();
        }
        if (const HWND__* record = titled_record()) {
            return is_group_box(*record) ? QAccessible::Grouping : QAccessible::Window;
        }
        return QAccessibleWidget::role();
    }

    // The record's text, read at each question, so a renamed window is heard by its new name.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            if (const DescribedWidget* described = described_widget()) {
                return described->accessible_name();
            }
            if (const HWND__* record = titled_record()) {
                return from_windows_1252(record->text);
            }
        }
        return QAccessibleWidget::text(kind);
    }

  private:
    // Null while the widget is being built or destroyed: it is no DescribedWidget then.
    const DescribedWidget* described_widget() const {
        return dynamic_cast<const DescribedWidget*>(widget());
    }

    // The record of a group box or a top-level window, which are named by their text.
    const HWND__* titled_record() const {
        const HWND__* record = window_behind(widget(), WidgetRule::outermost_only);
        if (record == nullptr) {
            return nullptr;
        }
        const bool top_level = record->parent == nullptr && widget()->isWindow();
        return is_group_box(*record) || top_level ? record : nullptr;
    }
};

// Every widget of the layer is a plain QWidget to Qt's meta-object system; Qt's own widgets
// are left to Qt.
QAccessibleInterface* describe(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QWidget") || !object->isWidgetType()) {
        return nullptr;
    }
    return new LayerAccessible(static_cast<QWidget*>(object));
}

int area(const QRect& rect) {
    return rect.width() * rect.height();
}

}  // namespace

void install_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    (void)installed;
}

void update_accessible_names(HWND window) {
    HWND__* changed = live_window(window);
    if (changed == nullptr || (!is_edit(*changed) && !is_group_box(*changed))) {
        return;
    }
    HWND__* record = live_window(changed->parent);
    if (record == nullptr) {
        return;
    }
    for (HWND edit : record->children) {
        if (!is_edit(*edit) || edit->widget == nullptr) {
            continue;
        }
        const QRect place = edit->widget->geometry();
        const HWND__* frame = nullptr;
        for (HWND box : record->children) {
            if (is_group_box(*box) && box->widget != nullptr &&
                box->widget->geometry().contains(place) &&
                (frame == nullptr ||
                 area(box->widget->geometry()) < area(frame->widget->geometry()))) {
                frame = box;
            }
        }
        const QString name = frame != nullptr ? from_windows_1252(frame->text) : QString();
        if (edit->widget->accessibleName() != name) {
            edit->widget->setAccessibleName(name);
        }
    }
}
