#!/usr/bin/env bash
# QT_SCALE_FACTOR 1.5 and 2 under a 14 pt desktop font: the whole main window grows by the
# factor, and shrunk back it matches the window at factor 1 under a 9 pt font. Text that kept
# the desktop's size, overflowed or was clipped leaves pixels far off that match.
# Usage: scaling.sh BUILD_DIR (grabs are left in BUILD_DIR/desktop-checks/scaling).
set -euo pipefail
build=$(cd "${1:?usage: scaling.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/lib/x11-session.sh"
vistaro="$build/src/app/vistaro"
work="$build/desktop-checks/scaling"
rm -rf "$work" && mkdir -p "$work" && mkdir -m 700 "$work/runtime"
trap 'stop_vistaro; stop_xvfb' EXIT
trap 'exit 143' TERM INT
start_xvfb "$work"

# A light blur forgives what rendering at a larger size changes by itself (thin lines stay one
# device pixel, glyphs hint differently); a missing letter still stands out well past this.
blur=0x1
largest_difference=0.35

qt6ct_9=$(qt6ct_config 9)
qt6ct_14=$(qt6ct_config 14)
grab_vistaro "$work/factor-1.png" XDG_CONFIG_HOME="$qt6ct_9" QT_QPA_PLATFORMTHEME=qt6ct
base_size=$(image_size "$work/factor-1.png")
convert "$work/factor-1.png" -blur "$blur" "$work/factor-1-blurred.png"

failed=0
for factor in 1.5 2; do
    grab="$work/factor-$factor.png"
    grab_vistaro "$grab" XDG_CONFIG_HOME="$qt6ct_14" QT_QPA_PLATFORMTHEME=qt6ct \
        QT_SCALE_FACTOR="$factor"
    size=$(image_size "$grab")
    if ! awk -v base="$base_size" -v size="$size" -v f="$factor" 'BEGIN {
            split(base, b, "x"); split(size, s, "x")
            dw = s[1] - b[1] * f; dh = s[2] - b[2] * f
            exit !(dw <= 1 && dw >= -1 && dh <= 1 && dh >= -1) }'; then
        echo "FAIL scaling: at factor $factor the window is $size, not $base_size times $factor" >&2
        failed=1
        continue
    fi
    convert "$grab" -filter Triangle -resize "$base_size!" -blur "$blur" "$work/factor-$factor-back.png"
    peak=$(compare -metric PAE "$work/factor-1-blurred.png" "$work/factor-$factor-back.png" \
           "$work/factor-$factor-difference.png" 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p') || true
    if [ -z "$peak" ] || awk -v p="$peak" -v limit="$largest_difference" 'BEGIN { exit !(p > limit) }'; then
        echo "FAIL scaling: at factor $factor the window does not match the window at factor 1" \
             "(largest difference ${peak:-unknown}, allowed $largest_difference; see $work)" >&2
        failed=1
        continue
    fi
    echo "ok scaling: factor $factor gives a $size window that matches factor 1" \
         "(largest difference $peak)"
done
exit "$failed"
