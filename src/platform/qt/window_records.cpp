/*
 * Owns the record behind every window handle and tracks which handles are live. Records are
 * appended to one vector and kept there, so each handle stays a distinct address. A separate set
 * marks which of them are live, and each lookup here checks that set. Retiring a window only
 * clears its live mark. free_destroyed_window_records later drops records whose widgets are gone,
 * and free_window_records tears everything down at exit.
 */
#include "platform/qt/window_records.h"

#include <memory>
#include <unordered_set>

namespace {

// Records stay in creation order. unique_ptr keeps each record's address fixed as the vector
// grows.
std::vector<std::unique_ptr<HWND__>>& all_records() {
    static std::vector<std::unique_ptr<HWND__>> records;
    return records;
}

std::unordered_set<HWND>& live_set() {
    static std::unordered_set<HWND> live;
    return live;
}

}  // namespace

HWND new_window_record() {
    all_records().push_back(std::make_unique<HWND__>());
    return all_records().back().get();
}

void set_window_live(HWND window, bool live) {
    if (live) {
        live_set().insert(window);
    } else {
        live_set().erase(window);
    }
}

HWND__* live_window(HWND window) {
    if (window == nullptr || live_set().count(window) == 0) {
        return nullptr;
    }
    return window;
}

std::vector<HWND> live_windows() {
    std::vector<HWND> result;
    // Walks the records rather than the unordered set, so the result follows creation order.
    for (const auto& record : all_records()) {
        if (live_set().count(record.get()) != 0) {
            result.push_back(record.get());
        }
    }
    return result;
}

QWidget* parent_client(const HWND__& child) {
    HWND__* parent = live_window(child.parent);
    return parent != nullptr ? parent->client.data() : nullptr;
}

void apply_creation_styles(HWND__& window) {
    window.widget->setEnabled((window.style & WS_DISABLED) == 0);
    if (window.parent != nullptr) {
        window.widget->setVisible(false);
    }
}

HWND window_behind(const QWidget* widget, WidgetRule rule) {
    if (widget == nullptr) {
        return nullptr;
    }
    // The first live window in creation order whose widget matches wins.
    for (HWND window : live_windows()) {
        if (window->widget == widget ||
            (rule == WidgetRule::outermost_or_client && window->client == widget)) {
            return window;
        }
    }
    return nullptr;
}

void free_window_records() {
    // Cleared first, so live_window answers null for every handle from here on.
    live_set().clear();
    for (const auto& record : all_records()) {
        // A top-level frame takes its children's widgets with it; a child widget whose
        // frame is gone has already been cleared by its QPointer.
        if (record->widget != nullptr && record->widget->parentWidget() == nullptr) {
            delete record->widget.data();
        }
    }
    all_records().clear();
}

void free_destroyed_window_records() {
    std::erase_if(all_records(), [](const std::unique_ptr<HWND__>& record) {
        // A record whose widget or client has not yet been deleted is kept, so its QPointers can
        // still clear.
        return live_set().count(record.get()) == 0 && record->widget == nullptr &&
               record->client == nullptr;
    });
}
