#include "platform/qt/accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "platform/qt/window_records.h"
#include "platform/qt/windows_1252.h"

namespace {

// Reads the record at each question, so a renamed window is heard by its new name.
class RecordAccessible : public QAccessibleWidget {
  public:
    RecordAccessible(QWidget* widget, HWND window, QAccessible::Role role)
        : QAccessibleWidget(widget, role), window_(window) {}

    QString text(QAccessible::Text kind) const override {
        HWND__* record = live_window(window_);
        if (kind == QAccessible::Name && record != nullptr &&
            record->kind == WindowKind::group_box) {
            return from_windows_1252(record->text);
        }
        return QAccessibleWidget::text(kind);
    }

  private:
    HWND window_;
};

// Asks the widget each time: while it is being destroyed, it no longer describes itself.
class DescribedAccessible : public QAccessibleWidget {
  public:
    DescribedAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        const auto* described = dynamic_cast<const DescribedWidget*>(widget());
        return kind == QAccessible::Name && described != nullptr ? described->accessible_name()
                                                                 : QAccessibleWidget::text(kind);
    }
};

// Null leaves the object to Qt's own interfaces.
QAccessibleInterface* describe(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QWidget") || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (const auto* described = dynamic_cast<const DescribedWidget*>(widget)) {
        return new DescribedAccessible(widget, described->accessible_role());
    }
    HWND window = window_behind(widget, WidgetRule::outermost_only);
    if (window == nullptr) {
        return nullptr;
    }
    if (window->kind == WindowKind::group_box) {
        return new RecordAccessible(widget, window, QAccessible::Grouping);
    }
    if (window->parent == nullptr && widget->isWindow()) {
        return new RecordAccessible(widget, window, QAccessible::Window);
    }
    return nullptr;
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
    install_accessibility();
    HWND__* changed = live_window(window);
    if (changed == nullptr ||
        (changed->kind != WindowKind::edit && changed->kind != WindowKind::group_box)) {
        return;
    }
    HWND__* record = live_window(changed->parent);
    if (record == nullptr) {
        return;
    }
    for (HWND edit : record->children) {
        if (edit->kind != WindowKind::edit || edit->widget == nullptr) {
            continue;
        }
        const QRect place = edit->widget->geometry();
        const HWND__* frame = nullptr;
        for (HWND box : record->children) {
            if (box->kind == WindowKind::group_box && box->widget != nullptr &&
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
