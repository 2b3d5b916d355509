/*
 * Reads the edit fields' texts back with GetWindowTextA, as the tool reads them.
 */
#include "support/edit_texts.h"

#include "paramfile/parameter_state.h"

std::string window_text(HWND window) {
    char buffer[1024];
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

std::vector<std::string> edit_texts() {
    std::vector<std::string> texts;
    // Relies on kSunPositionEdit through kSizingFactorEdit being consecutive indices.
    for (int edit = kSunPositionEdit; edit <= kSizingFactorEdit; ++edit) {
        texts.push_back(window_text(g_edit_fields[edit]));
    }
    return texts;
}
