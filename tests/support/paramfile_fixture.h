// A host window with the seven edit fields, message boxes answered and recorded, and fixture
// files made of bytes the test chooses: for tests of the loader and the writer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paramfile/loader.h"
#include "paramfile/parameter_state.h"
#include "platform/qt/test_seams.h"
#include "platform/win32.h"
#include "support/edit_host.h"
#include "support/edit_texts.h"
#include "support/fixture_files.h"
#include "support/message_box_recorder.h"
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
        ASSERT_TRUE(folder_.exists());
    }

    void TearDown() override {
        close_open_file();
        DestroyWindow(host_);
    }

    std::string make_file(const std::string& name, const Bytes& bytes) {
        return folder_.make_file(name, bytes);
    }

    void drop(const std::vector<std::string>& paths) {
        load_dropped_file(host_, win32_test::make_drop_handle(paths));
    }

    std::string text(int edit) const { return window_text(g_edit_fields[edit]); }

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

    std::vector<std::string> shown_texts() const { return edit_texts(); }

    // The one box shown since the last call, as "caption: text"; fails if not exactly one.
    std::string only_box() {
        const std::vector<std::string> shown = boxes_.take();
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? "" : shown.front();
    }

    HWND host_ = nullptr;
    FixtureFolder folder_;
    MessageBoxRecorder boxes_;
};
