/*
 * Installs an observer in the message-box seam that records each box and answers IDOK, then
 * removes it on destruction.
 */
#include "support/message_box_recorder.h"

#include <utility>

#include "platform/win32.h"

MessageBoxRecorder::MessageBoxRecorder(std::function<void(const Call&)> seen) {
    // The lambda captures this, so the observer must not outlive the recorder; the destructor's
    // empty observer ends it.
    win32_test::set_message_box_observer([this, seen = std::move(seen)](const Call& call) {
        calls_.push_back(call);
        if (seen) {
            seen(call);
        }
        return IDOK;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    win32_test::set_message_box_observer({});
}

std::vector<std::string> MessageBoxRecorder::take() {
    std::vector<std::string> shown;
    for (const Call& call : calls_) {
        shown.push_back(call.caption + ": " + call.text);
    }
    calls_.clear();
    return shown;
}
