// Message boxes answered with OK instead of shown, and kept in order for the caller to read.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/test_seams.h"

// While a recorder lives, MessageBoxA shows no window: the recorder keeps what the box was
// given and answers IDOK. Its end brings real boxes back. One at a time.
class MessageBoxRecorder {
  public:
    using Call = win32_test::MessageBoxCall;

    // `seen`, when set, is called with each box as it is answered, the box already kept.
    explicit MessageBoxRecorder(std::function<void(const Call&)> seen = {});
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The boxes since the last clear or take, oldest first.
    bool empty() const { return calls_.empty(); }
    std::size_t size() const { return calls_.size(); }
    const Call& operator[](std::size_t i) const { return calls_[i]; }
    const Call& front() const { return calls_.front(); }
    void clear() { calls_.clear(); }

    // "caption: text" of each box since the last clear or take, oldest first; forgets them.
    std::vector<std::string> take();

  private:
    std::vector<Call> calls_;
};
