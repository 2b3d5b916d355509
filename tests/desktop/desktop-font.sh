#!/usr/bin/env bash
# The main window and its message boxes under a desktop font of 9 pt and of 14 pt, set through
# qt6ct as a desktop sets it: the font reaches the application, yet their pixels are identical.
# Usage: desktop-font.sh BUILD_DIR (grabs are left in BUILD_DIR/desktop-checks/desktop-font).
set -euo pipefail
build=$(cd "${1:?usage: desktop-font.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x11-session.sh"
vistaro="$build/src/app/vistaro"
probe="$build/tests/desktop/window_probe"
work="$build/desktop-checks/desktop-font"
rm -rf "$work" && mkdir -p "$work" && mkdir -m 700 "$work/runtime"
trap stop_xvfb EXIT
start_xvfb

for points in 9 14; do
    config=$(qt6ct_config "$points")
    # Only a comparison under a font the application really got proves anything.
    report=$(XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct XDG_RUNTIME_DIR="$work/runtime" \
             timeout 60 "$probe")
    if ! grep -qx "desktop-font DejaVu Sans ${points}pt" <<<"$report"; then
        echo "FAIL desktop font: qt6ct did not give the application its $points pt font:" >&2
        echo "$report" >&2
        exit 1
    fi
    desktop=(XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct)
    grab_vistaro "$work/main-window-$points.png" "${desktop[@]}"
    # "Write to file" with no file open, and "Help": the short box and the long tabbed one.
    grab_vistaro_box "$work/error-box-$points.png" 227 240 "Error" "${desktop[@]}"
    grab_vistaro_box "$work/help-box-$points.png" 227 330 "Help" "${desktop[@]}"
done

failed=0
for window in main-window error-box help-box; do
    differing=$(compare -metric AE "$work/$window-9.png" "$work/$window-14.png" \
                "$work/$window-difference.png" 2>&1) || true
    if [ "$differing" != 0 ]; then
        echo "FAIL desktop font: the $window at 9 pt and at 14 pt differs: $differing" \
             "(see $work)" >&2
        failed=1
    else
        echo "ok desktop font: the $window is the same $(image_size "$work/$window-9.png")" \
             "pixels under a 9 pt and a 14 pt desktop font"
    fi
done
exit "$failed"
