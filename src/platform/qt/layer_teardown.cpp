#include "platform/qt/layer_teardown.h"

#include <QCoreApplication>

#include "platform/qt/file_drops.h"
#include "platform/qt/window_records.h"

void free_layer() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    free_window_records();
    free_all_drops();
}
