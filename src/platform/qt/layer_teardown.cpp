/*
 * Deletes pending widgets now when an application object exists; at exit it also frees window
 * records, the class table and unfinished drop handles.
 */
#include "platform/qt/layer_teardown.h"

#include <QCoreApplication>

#include "platform/qt/file_drops.h"
#include "platform/qt/window_classes.h"
#include "platform/qt/window_records.h"

void run_deferred_deletes() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void free_layer() {
    run_deferred_deletes();
    free_window_records();
    free_window_classes();
    free_all_drops();
}
