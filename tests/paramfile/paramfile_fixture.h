// A host window with the seven edit fields, message boxes answered by the test, and fixture
// files made of bytes the test chooses.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "paramfile/loader.h"
#include "paramfile/parameter_state.h"
#include "platform/qt/test_seams.h"
#include "platform/win32.h"
#include "support/edit_host.h"
#include "support/fixture_files.h"
#include "support/wlp_bytes.h"

// Whether `after` is `before` but for the five fields: the same size, and the same bytes
// everywhere else; names the first byte that differs.
inline testing::AssertionResult same_outside_fields(const Bytes& before, const Bytes& after) {
    if (after.size() != before.size()) {
        return testing::AssertionFailure() << after.size() << " bytes instead of " << before.size();
    }
    const long offset = first_change_outside_fields(before, after);
    if (offset >= 0) {
        return testing::AssertionFailure() << "offset " << offset << " holds " << int{after[offset]}
                                           << " instead of " << int{before[offset]};
    }
    return testing::AssertionSuccess();
}

class ParamFileTest : public testing::Test {
  protected:
    void SetUp() override {
        host_ = make_edit_host();
        ASSERT_NE(host_, nullptr);
        close_open_file();
        g_field_record = {};
        win32_test::set_message_box_observer([this](const win32_test::MessageBoxCall& call) {
            boxes_.push_back(call);
            if (on_box_) {
                on_box_(call);
            }
            return IDOK;
        });
        ASSERT_TRUE(folder_.exists());
    }

    void TearDown() override {
        close_open_file();
        win32_test::set_message_box_observer({});
        DestroyWindow(host_);
    }

    std::string make_file(const std::string& name, const Bytes& bytes) {
        return folder_.make_file(name, bytes);
    }

    void drop(const std::vector<std::string>& paths) {
        load_dropped_file(host_, win32_test::make_drop_handle(paths));
    }

    std::string text(int edit) const {
        char buffer[1024];
        GetWindowTextA(g_edit_fields[edit], buffer, sizeof buffer);
        return buffer;
    }

    void set_text(int edit, const std::string& value) {
        SetWindowTextA(g_edit_fields[edit], value.c_str());
    }

    void set_texts(const std::string& sun_position, const std::string& sun_elevation,
                   const std::string& name, const std::string& start_position,
                   const std::string& sizing_factor) {
        set_text(kSunPositionEdit, sun_position);
        set_text(kSunElevationEdit, sun_elevation);
        set_text(kPanoramaNameEdit, name);
        set_text(kStartPositionEdit, start_position);
        set_text(kSizingFactorEdit, sizing_factor);
    }

    std::vector<std::string> shown_texts() const {
        return {text(0), text(1), text(2), text(3), text(4)};
    }

    // The one box shown since the last call, as "caption: text"; fails if not exactly one.
    std::string only_box() {
        std::vector<win32_test::MessageBoxCall> shown;
        shown.swap(boxes_);
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? "" : shown.front().caption + ": " + shown.front().text;
    }

    HWND host_ = nullptr;
    FixtureFolder folder_;
    std::vector<win32_test::MessageBoxCall> boxes_;
    std::function<void(const win32_test::MessageBoxCall&)> on_box_;
};
