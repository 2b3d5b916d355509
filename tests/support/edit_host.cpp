/*
 * Builds a captioned host window and its child edit controls into g_edit_fields, and registers the
 * window class only once per process.
 */
#include "support/edit_host.h"

#include <cstdint>

#include "paramfile/parameter_state.h"

HWND make_edit_host() {
    // The lambda runs on the first call only, so a failed registration is remembered and every
    // later call returns null.
    static const bool registered = [] {
        WNDCLASSEXA window_class = {};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.lpszClassName = "EditHost";
        return RegisterClassExA(&window_class) != 0;
    }();
    if (!registered) {
        return nullptr;
    }
    HWND host = CreateWindowExA(0, "EditHost", "host", WS_CAPTION, 0, 0, 320, 400, nullptr, nullptr,
                                nullptr, nullptr);
    for (int i = 0; host != nullptr && i < kEditFieldCount; ++i) {
        // Edits are stacked 50 pixels apart (the third, i = 2, sits at y = 120) and get control
        // ids from 1 upward.
        g_edit_fields[i] = CreateWindowExA(
            0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_RIGHT, 10, 20 + 50 * i, 125, 25,
            host, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(i + 1)), nullptr, nullptr);
        if (g_edit_fields[i] == nullptr) {
            DestroyWindow(host);
            return nullptr;
        }
    }
    return host;
}
