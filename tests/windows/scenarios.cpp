// End-to-end scenarios against the real vistaro.exe on a Win32 window system.
#include "scenarios.h"

#include <cstdio>
#include <string>

#include "scenario_steps.h"
#include "support/decimal_cases.h"
#include "support/expected_help_box.h"
#include "support/wlp_bytes.h"
#include "tool_process.h"
#include "wide_name_scenarios.h"

namespace {

std::string hex(LONG value) {
    char text[16];
    // The cast prints a style with its high bit set as eight hex digits instead of a sign; the
    // result needs 11 of the 16 characters, NUL included.
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

void main_path(const Environment& environment, Check& check) {
    const std::string path = environment.fixture_dir + "main path.wlp";
    ToolProcess tool;
    if (!start_with_sample(tool, check, environment, path)) {
        return;
    }
    set_fields(tool, kEditedTexts);
    tool.press(kWriteId);
    expect_box(tool, check, "Ok", "Data is written", "a good write");
    const Bytes expected = edited_sample();
    // Checked while the box is up and again after exit: the bytes are on disk before the tool
    // reports success, and closing it changes nothing.
    expect_file(check, path, expected, "once \"Data is written\" shows");
    expect_clean_exit(tool, check);
    expect_file(check, path, expected, "after the tool exited");
}

// The numbers are the tool's own, whatever the user's locale: shown with a point, a point read
// as the decimal point, and a comma ending the number.
void decimals(const Environment& environment, Check& check) {
    const std::string path = environment.fixture_dir + "decimals.wlp";
    ToolProcess tool;
    if (!start_with_sample(tool, check, environment, path)) {
        return;
    }
    // Expected bytes carry over from row to row, since each write rewrites all five fields and
    // only the start position and sizing factor differ between rows; the sun fields come from the
    // shown whole degrees, not the sample's radians.
    Bytes expected = make_wlp(kSampleFields, 1200);
    put_single_bits(&expected, wlp::kSunPosition, 0x3F7EADAF);   // 57 degrees, as shown
    put_single_bits(&expected, wlp::kSunElevation, 0x3EFA35DD);  // 28 degrees
    for (const DecimalCase& row : kDecimalCases) {
        const char* const texts[] = {"57", "28", "S1.bmp", row.start_position, row.sizing_factor};
        set_fields(tool, texts);
        const std::string after =
            "writing " + quoted(row.start_position) + " and " + quoted(row.sizing_factor);
        tool.press(kWriteId);
        expect_box(tool, check, "Ok", "Data is written", after);
        put_single(&expected, wlp::kStartPosition, row.written_start_position);
        put_single(&expected, wlp::kSizingFactor, row.written_sizing_factor);
        expect_file(check, path, expected, "after " + after);
    }
    expect_clean_exit(tool, check);
}

void write_without_file(const Environment& environment, Check& check) {
    ToolProcess tool;
    if (!start(tool, check, environment)) {
        return;
    }
    // Every field is bad, yet the box says no file is open: the missing file is reported before
    // any value is checked, and settle then shows that no second box followed.
    const char* const bad[] = {"-5", "91", "", "0", "abc"};
    set_fields(tool, bad);
    tool.press(kWriteId);
    expect_box(tool, check, "Error", "No wlp file open", "writing with no file");
    settle(tool, check, "the refused write");
    expect_clean_exit(tool, check);
}

void file_open_error(const Environment& environment, Check& check) {
    ToolProcess tool;
    if (!start(tool, check, environment)) {
        return;
    }
    // The drop's result is not checked: the file is missing on purpose, and the tool's error box
    // is what is tested.
    tool.drop_file(environment.fixture_dir + "no such file.wlp");
    expect_box(tool, check, "Error", "File open error", "dropping a missing file");
    tool.press(kWriteId);
    // The failed drop leaves no file open, so Write is refused as if nothing had been dropped.
    expect_box(tool, check, "Error", "No wlp file open", "writing after the failed drop");
    expect_clean_exit(tool, check);
}

void file_too_short(const Environment& environment, Check& check) {
    const std::string short_path = environment.fixture_dir + "short.wlp";
    const Bytes short_file = make_wlp(kSampleFields, wlp::kShortestFile - 1);
    ToolProcess tool;
    // The short file is written first and a good file is then opened, so the short drop lands on a
    // tool that already holds a file.
    if (!check.expect(write_file(short_path, short_file), "cannot write the short file") ||
        !start_with_sample(tool, check, environment, environment.fixture_dir + "before.wlp")) {
        return;
    }
    tool.drop_file(short_path);
    expect_box(tool, check, "Error", "File too short for a wlp file", "dropping a short file");
    // The edits still show the sample: the refused drop leaves the fields untouched.
    check.equal(field_texts(tool), joined(kSampleTexts), "texts after the refused drop");

    // The refused file is closed: nothing can be written into it, or into the one before.
    tool.press(kWriteId);
    expect_box(tool, check, "Error", "No wlp file open", "writing after the refused drop");
    expect_clean_exit(tool, check);
    // The refused file keeps the bytes it was written with.
    expect_file(check, short_path, short_file, "of the refused file");
}

// A path near the longest an ANSI program is given, MAX_PATH (260) with its NUL: the tool holds
// the dropped path whole, whatever its length.
void long_path(const Environment& environment, Check& check) {
    const std::string file_name = "long path.wlp";
    // The folder name pads the whole path to 250 characters: with a 40-character fixture folder,
    // used is 40 + 1 + 13 = 54, the folder gets 196 'd's, and the path is 40 + 196 + 1 + 13 = 250.
    // A fixture folder already too long falls back to one 'd'.
    constexpr size_t kPathLength = 250;
    const size_t used = environment.fixture_dir.size() + 1 + file_name.size();
    const std::string folder =
        environment.fixture_dir + std::string(kPathLength > used ? kPathLength - used : 1, 'd');
    const std::string path = folder + "\\" + file_name;
    // The fixture folder outlives the run, so a run before may have made this one already.
    const bool made =
        CreateDirectoryA(folder.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
    ToolProcess tool;
    if (!check.expect(made, "cannot make " + folder) ||
        !start_with_sample(tool, check, environment, path)) {
        return;
    }
    set_fields(tool, kEditedTexts);
    tool.press(kWriteId);
    expect_box(tool, check, "Ok", "Data is written",
               "a write to a path of " + std::to_string(path.size()) + " characters");
    expect_clean_exit(tool, check);
    // A cut path would name another file, so these bytes match only when the tool kept the path
    // whole.
    expect_file(check, path, edited_sample(), "after the write");
}

void invalid_values(const Environment& environment, Check& check) {
    // One bad text for one edit and the message the tool must show; text is a std::string, so the
    // 256-character name is copied into the row.
    struct Row {
        int edit_id;
        std::string text;
        const char* message;
    };
    // The sizing factor row also holds a bad sun position: only the first bad field counts.
    const Row rows[] = {
        {kSunPositionId, "361", "Sun position"},
        {kSunPositionId, "", "Sun position"},
        {kSunElevationId, "91", "Sun elevation"},
        {kPanoramaNameId, "", "Panorama file"},
        {kPanoramaNameId, std::string(256, 'n').c_str(), "Panorama file"},
        {kStartPositionId, "0.999", "Starting position"},
        {kStartPositionId, "360.0001", "Starting position"},
        {kSizingFactorId, "abc", "Sizing factor"},
        {kSizingFactorId, "1e39", "Sizing factor"},
    };
    const std::string path = environment.fixture_dir + "invalid values.wlp";
    ToolProcess tool;
    if (!start_with_sample(tool, check, environment, path)) {
        return;
    }
    // Values the tool accepts in every field; each row resets all five to these and spoils one, so
    // the box can only name that row's field.
    const char* const good[] = {"360", "90", "pano.bmp", "1", "-3"};
    for (const Row& row : rows) {
        set_fields(tool, good);
        set_window_text(tool.control(row.edit_id), row.text);
        const std::string after =
            "writing " + quoted(row.text) + " into edit " + std::to_string(row.edit_id);
        tool.press(kWriteId);
        expect_box(tool, check, "Invalid value", row.message, after);
        // Settling after each refusal makes sure it raised no second box before the next row's
        // edits are set.
        settle(tool, check, after);
    }
    set_fields(tool, good);
    // Both the sun position and the sizing factor are bad; the box names only the sun position,
    // the first field checked.
    set_window_text(tool.control(kSunPositionId), "-1");
    set_window_text(tool.control(kSizingFactorId), "abc");
    tool.press(kWriteId);
    expect_box(tool, check, "Invalid value", "Sun position", "two bad fields");
    settle(tool, check, "two bad fields");

    expect_clean_exit(tool, check);
    // Every write was refused, so the file still holds the bytes start_with_sample wrote.
    expect_file(check, path, make_wlp(kSampleFields, 1200), "after refused writes");
}

void help_text(const Environment& environment, Check& check) {
    ToolProcess tool;
    if (!start(tool, check, environment)) {
        return;
    }
    // Posted messages are handled in order, so a box raised by this press would be up before the
    // Help box, and expect_box would see the wrong caption or text.
    tool.press(kUnusedId);  // disabled: a stray click must raise nothing
    tool.press(kHelpId);
    expect_box(tool, check, "Help", kExpectedHelpBox, "pressing Help");
    // No file was dropped, so all five edits are empty and join to four separators.
    check.equal(field_texts(tool), " |  |  |  | ", "edit texts after Help");
    expect_clean_exit(tool, check);
}

void window_layout(const Environment& environment, Check& check) {
    // One row per child window, in enumeration order; client_rect is left, top, right, bottom in
    // the main window's client coordinates.
    struct ControlRow {
        const char* class_name;
        const char* text;
        LONG style;
        int id;
        RECT client_rect;
    };
    // clang-format off
    const ControlRow expected[] = {
        {"Static", "BITMAP1", 0x5000000E, 50, {150, 12, 300, 113}},
        {"Button", "Write to file", 0x50000001, 0, {165, 225, 290, 255}},
        {"Button", "unused", 0x58000001, 9, {165, 260, 290, 290}},
        {"Button", "Help", 0x50000001, 10, {165, 315, 290, 345}},
        {"Button", "File control", 0x50000007, 0, {160, 205, 295, 295}},
        {"Button", "Sun position", 0x50000007, 0, {5, 5, 140, 50}},
        {"Button", "Sun elevation", 0x50000007, 0, {5, 55, 140, 100}},
        {"Button", "Panorama file", 0x50000007, 0, {5, 105, 140, 150}},
        {"Button", "Startpos at feet", 0x50000007, 0, {5, 155, 140, 200}},
        {"Button", "Sizing factor", 0x50000007, 0, {5, 205, 140, 250}},
        {"Button", "unused", 0x50000007, 0, {5, 255, 140, 300}},
        {"Button", "unused", 0x50000007, 0, {5, 305, 140, 350}},
        {"Edit", "", 0x50802002, 2, {10, 20, 135, 45}},
        {"Edit", "", 0x50802002, 3, {10, 70, 135, 95}},
        {"Edit", "", 0x50800002, 1, {10, 120, 135, 145}},
        {"Edit", "", 0x50800002, 4, {10, 170, 135, 195}},
        {"Edit", "", 0x50800002, 5, {10, 220, 135, 245}},
        {"Edit", "", 0x58800002, 6, {10, 270, 135, 295}},
        {"Edit", "", 0x58800002, 7, {10, 320, 135, 345}},
    };
    // clang-format on
    ToolProcess tool;
    if (!start(tool, check, environment)) {
        return;
    }
    const HWND window = tool.main_window();
    check.equal(window_text(window), "Vistaro v0.1", "title");
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    // The required bits must all be set, while the sizing border and maximise box must both be
    // clear, so the window can be neither resized nor maximised.
    const LONG required = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    check.equal(style & required, required, "caption, system menu and minimise box");
    check.equal(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0, "sizing border and maximise box");
    const LONG ex_style = GetWindowLongA(window, GWL_EXSTYLE);
    check.equal(ex_style & (WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES),
                WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, "extended style");
    RECT outer = {};
    GetWindowRect(window, &outer);
    // GetWindowRect measures the whole window, frame and caption included, so these are outer
    // sizes.
    check.equal(outer.right - outer.left, 320, "outer width");
    check.equal(outer.bottom - outer.top, 400, "outer height");

    const std::vector<HWND> children = tool.children();
    check.equal(static_cast<long>(children.size()), 19, "controls");
    // Rows are matched by position; the loop stops at the shorter list, so a wrong control count,
    // already reported, reads past neither.
    for (size_t i = 0; i < children.size() && i < std::size(expected); ++i) {
        const ControlRow& row = expected[i];
        const HWND child = children[i];
        const std::string what = "control " + std::to_string(i + 1) + " ";
        check.equal(class_name(child), row.class_name, what + "class");
        check.equal(window_text(child), row.text, what + "text");
        // An edit takes WS_BORDER out of its window style and draws the border itself.
        const bool edit = row.class_name == std::string("Edit");
        const LONG shown_style = edit ? row.style & ~WS_BORDER : row.style;
        // Compared as hex strings so a mismatch prints readable style bits.
        check.equal(hex(GetWindowLongA(child, GWL_STYLE)), hex(shown_style), what + "style");
        check.equal(GetDlgCtrlID(child), row.id, what + "id");
        RECT rect = {};
        GetWindowRect(child, &rect);
        // The RECT is read as two POINTs, so its screen corners become client coordinates of the
        // main window.
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
        const auto text_of = [](const RECT& r) {
            return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                   std::to_string(r.right) + "," + std::to_string(r.bottom);
        };
        check.equal(text_of(rect), text_of(row.client_rect), what + "client rectangle");
    }
    expect_clean_exit(tool, check);
}

}  // namespace

// Run and reported in this order; only the entries with about_numbers true, the main path and
// decimals, also run under --comma-locale.
const Scenario kScenarios[] = {
    {"window and controls", window_layout},
    {"drop, edit, write: exact bytes", main_path, true},
    {"decimals: a point, whatever the locale", decimals, true},
    {"write with no file open", write_without_file},
    {"drop of a missing file", file_open_error},
    {"drop of a short file", file_too_short},
    {"drop of a file with a long path", long_path},
    {"invalid values", invalid_values},
    {"help text", help_text},
    {"wide drop of a name outside the code page", name_outside_code_page},
    {"wide drop of a name whose ANSI spelling is another file's", name_with_look_alike},
    {"wide drop of a long path in a folder outside the code page", long_wide_path},
    {"a held file cannot be renamed, replaced or deleted", held_file_stays_put},
    {"ANSI and wide drops of a name in the code page", name_in_code_page},
};
// std::size counts the entries at compile time, so adding a row needs no other change.
const size_t kScenarioCount = std::size(kScenarios);
