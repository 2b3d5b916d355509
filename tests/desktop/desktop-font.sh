#!/usr/bin/env bash
# The main window under a desktop font of 9 pt and of 14 pt, set through qt6ct as a desktop
# sets it: the font reaches the application, yet the window's pixels are identical.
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
    grab_vistaro "$work/desktop-$points.png" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct
done

differing=$(compare -metric AE "$work/desktop-9.png" "$work/desktop-14.png" \
            "$work/difference.png" 2>&1) || true
if [ "$differing" != 0 ]; then
    echo "FAIL desktop font: the main window at 9 pt and at 14 pt differs in $differing pixels" \
         "(see $work)" >&2
    exit 1
fi
echo "ok desktop font: the main window is the same $(image_size "$work/desktop-9.png") pixels" \
     "under a 9 pt and a 14 pt desktop font"
