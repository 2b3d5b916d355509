#!/usr/bin/env bash
# The main window and its message boxes under two desktops set through qt6ct, as a desktop sets
# them: a 9 pt font, and a 14 pt font with a dark colour scheme and the Fusion style. The
# desktop's settings reach the application, yet the tool's pixels are identical under both.
# Usage: desktop-font.sh BUILD_DIR (grabs are left in BUILD_DIR/desktop-checks/desktop-font).
set -euo pipefail
build=$(cd "${1:?usage: desktop-font.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/lib/x11-session.sh"
vistaro="$build/src/app/vistaro"
probe="$build/tests/programs/window_probe"
work="$build/desktop-checks/desktop-font"
rm -rf "$work" && mkdir -p "$work" && mkdir -m 700 "$work/runtime"
trap 'stop_vistaro; stop_xvfb' EXIT
trap 'exit 143' TERM INT
start_xvfb "$work"

# desktop_report POINTS LOOK: what the application got from that desktop, from inside.
desktop_report() {
    XDG_CONFIG_HOME="$(qt6ct_config "$1" "$2")" QT_QPA_PLATFORMTHEME=qt6ct \
        XDG_RUNTIME_DIR="$work/runtime" timeout 60 "$probe"
}
# Only a comparison under settings the application really got proves anything.
plain=$(desktop_report 9 "")
dark=$(desktop_report 14 dark)
colour() { sed -n 's/^desktop-window-colour //p' <<<"$1"; }
if ! grep -qx "desktop-font DejaVu Sans 9pt" <<<"$plain" ||
   ! grep -qx "desktop-font DejaVu Sans 14pt" <<<"$dark" ||
   [ "$(colour "$plain")" = "$(colour "$dark")" ]; then
    echo "FAIL desktop font: qt6ct did not give the application its font and colours:" >&2
    printf '%s\n--\n%s\n' "$plain" "$dark" >&2
    exit 1
fi

for desktop in "9 plain" "14 dark"; do
    read -r points look <<<"$desktop"
    settings=(XDG_CONFIG_HOME="$(qt6ct_config "$points" "${look/plain/}")"
              QT_QPA_PLATFORMTHEME=qt6ct)
    grab_vistaro "$work/main-window-$points.png" "${settings[@]}"
    # "Write to file" with no file open, and "Help": the short box and the long tabbed one.
    grab_vistaro_box "$work/error-box-$points.png" 227 240 "Error" "${settings[@]}"
    grab_vistaro_box "$work/help-box-$points.png" 227 330 "Help" "${settings[@]}"
done

failed=0
for window in main-window error-box help-box; do
    differing=$(differing_pixels "$work/$window-9.png" "$work/$window-14.png" \
                                 "$work/$window-difference.png")
    if [ "$differing" != 0 ]; then
        echo "FAIL desktop font: the $window under the two desktops differs: $differing" \
             "(see $work)" >&2
        failed=1
    else
        echo "ok desktop font: the $window is the same $(image_size "$work/$window-9.png")" \
             "pixels under a 9 pt desktop and a 14 pt dark one"
    fi
done
exit "$failed"
