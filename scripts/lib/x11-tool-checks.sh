#!/usr/bin/env bash
# The real tool driven from outside on X11, as a user would: one Xvfb display, then each check
# script with the tool's path. Usage: x11-tool-checks.sh [BUILD_DIR [CHECK...]]; any failed
# check fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/packages.sh"

ensure_packages "${linux_build_packages[@]}" "${desktop_check_packages[@]}"

build=${1:-$root/build}
vistaro="$build/src/app/vistaro"
checks=(
    tests/desktop/drop_check.py
    tests/desktop/screen_reader_check.py
    tests/desktop/sync_check.py
)
[ $# -gt 1 ] && checks=("${@:2}")

# A display of our own, started as the other desktop checks start theirs.
work="$build/desktop-checks/x11-tools"
rm -rf "$work" && mkdir -p "$work"
source "$root/tests/desktop/x11-session.sh"
trap stop_xvfb EXIT
start_xvfb
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

failed=0
for check in "${checks[@]}"; do
    echo "== $check"
    # Debian's own Python, which has python3-xlib, whatever python3 is first on PATH.
    timeout 300 /usr/bin/python3 "$root/$check" "$vistaro" || { echo "$check FAILED" >&2; failed=1; }
done
exit $failed
