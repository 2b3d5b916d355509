/*
 * Shared steps of the end-to-end scenarios: the sample wlp file and the texts the tool shows for
 * it, helpers that read and fill the five field edits in kFieldEditIds order, and checks that wait
 * for a box, settle the tool's queue, compare file bytes and end the tool. Every check records its
 * failure in Check, and the returned bool lets the caller decide whether to go on.
 * start_with_sample chains writing the file, starting the tool, the drop and a settle, and most
 * scenarios begin with it.
 */
#include "scenario_steps.h"

const WlpFields kSampleFields = {1.0f, 0.5f, "S1.bmp", 90.25f, 1.5f};
const char* const kSampleTexts[] = {"57", "28", "S1.bmp", "90.250", "1.500"};
const char* const kEditedTexts[] = {"270", "90", "my_pano.bmp", "45.5", "2.25"};

// Reads the edits in kFieldEditIds order, not id order, so the sample gives "57 | 28 | S1.bmp |
// 90.250 | 1.500", the same string joined builds from kSampleTexts.
std::string field_texts(const ToolProcess& tool) {
    std::string texts;
    for (int i = 0; i < 5; ++i) {
        texts += (i == 0 ? "" : " | ") + window_text(tool.control(kFieldEditIds[i]));
    }
    return texts;
}

std::string joined(const char* const texts[5]) {
    std::string out;
    for (int i = 0; i < 5; ++i) {
        out += (i == 0 ? "" : " | ") + std::string(texts[i]);
    }
    return out;
}

void set_fields(const ToolProcess& tool, const char* const texts[5]) {
    for (int i = 0; i < 5; ++i) {
        set_window_text(tool.control(kFieldEditIds[i]), texts[i]);
    }
}

// Waits for one box, checks caption and text, and presses OK.
void expect_box(const ToolProcess& tool, Check& check, const std::string& caption,
                const std::string& text, const std::string& after) {
    MessageBoxSeen box;
    if (!check.expect(tool.wait_for_box(&box), "no message box after " + after)) {
        return;
    }
    check.equal(box.caption, caption, "caption after " + after);
    check.equal(box.text, text, "message after " + after);
    check.expect(tool.close_box(box.window), "box after " + after + " did not close");
}

// Posted messages are handled in order: once the help box is the one box up, everything posted
// before it has been handled, and it raised no box that is still open.
void settle(const ToolProcess& tool, Check& check, const std::string& after) {
    // Help always raises a box, so this wait has something to find. A box left over from an
    // earlier post would be found first, or would leave two open, and the count check catches
    // that.
    tool.press(kHelpId);
    MessageBoxSeen box;
    if (!check.expect(tool.wait_for_box(&box), "no help box while settling after " + after)) {
        return;
    }
    check.equal(box.caption, "Help", "the only box after " + after);
    check.equal(static_cast<long>(tool.open_boxes().size()), 1, "boxes open after " + after);
    tool.close_box(box.window);
}

void expect_clean_exit(ToolProcess& tool, Check& check) {
    DWORD exit_code = 0;
    if (check.expect(tool.close(&exit_code), "the tool did not exit after WM_CLOSE")) {
        check.equal(static_cast<long>(exit_code), 0, "exit code");
    }
}

void expect_file(Check& check, const std::string& path, const Bytes& expected,
                 const std::string& when) {
    Bytes actual;
    if (!check.expect(read_file(path, &actual), "cannot read " + path + " " + when)) {
        return;
    }
    // A negative offset is the only passing result; both sizes go into the message to tell a cut
    // file from changed bytes.
    const long offset = first_difference(actual, expected);
    check.expect(offset < 0, "file bytes " + when + " differ from offset " +
                                 std::to_string(offset) + " (size " +
                                 std::to_string(actual.size()) + ", expected " +
                                 std::to_string(expected.size()) + ")");
}

bool start(ToolProcess& tool, Check& check, const Environment& environment) {
    return check.expect(tool.start(environment.exe_path), "the tool did not show its window");
}

// Starts the tool with the sample file dropped and shown.
bool start_with_sample(ToolProcess& tool, Check& check, const Environment& environment,
                       const std::string& path) {
    // The file is written before the tool starts, with the same make_wlp call that edited_sample
    // and the scenarios use, so expected bytes differ from it only where a write changed them.
    if (!check.expect(write_file(path, make_wlp(kSampleFields, 1200)), "cannot write " + path) ||
        !start(tool, check, environment)) {
        return false;
    }
    check.expect(tool.drop_file(path), "cannot deliver the drop");
    settle(tool, check, "the drop");
    return check.equal(field_texts(tool), joined(kSampleTexts), "texts after the drop");
}

Bytes edited_sample() {
    Bytes expected = make_wlp(kSampleFields, 1200);
    put_single_bits(&expected, wlp::kSunPosition, 0x4096CBE4);   // 270 degrees
    put_single_bits(&expected, wlp::kSunElevation, 0x3FC90FDB);  // 90 degrees
    put_name(&expected, "my_pano.bmp");
    put_single(&expected, wlp::kStartPosition, 45.5f);
    put_single(&expected, wlp::kSizingFactor, 2.25f);
    return expected;
}
