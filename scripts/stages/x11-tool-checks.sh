#!/usr/bin/env bash
# The real tool driven from outside on X11, as a user would: one Xvfb display, then each check
# script with the tool's path. Usage: x11-tool-checks.sh [BUILD_DIR [CHECK...]], a CHECK being
# a script and the arguments it takes after the tool's path; any failed check fails the run.
# With VISTARO_TOOL set, that installed tool is checked instead of the build's, and the caller
# has installed what the checks need; BUILD_DIR then only holds the checks' work.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/packages.sh"

build=${1:-$root/build}
if [ -n "${VISTARO_TOOL:-}" ]; then
    vistaro=$VISTARO_TOOL
else
    ensure_packages "${linux_build_packages[@]}" "${desktop_check_packages[@]}" "${locale_packages[@]}"
    vistaro="$build/src/app/vistaro"
fi
# A check and the arguments it takes after the tool's path.
checks=(
    tests/desktop/drop_check.py
    tests/desktop/lossy_drop_check.py
    tests/desktop/screen_reader_check.py
    tests/desktop/sync_check.py
    tests/desktop/locale_check.py
    "tests/desktop/file_manager_drop_check.py thunar"
    "tests/desktop/file_manager_drop_check.py pcmanfm-qt"
)
[ $# -gt 1 ] && checks=("${@:2}")

# A display of our own.
work="$build/desktop-checks/x11-tools"
rm -rf "$work" && mkdir -p "$work"
source "$root/scripts/lib/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb "$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

failed=0
for check in "${checks[@]}"; do
    echo "== $check"
    read -ra words <<<"$check"
    # Debian's own Python, which has python3-xlib, whatever python3 is first on PATH.
    timeout 300 /usr/bin/python3 "$root/${words[0]}" "$vistaro" "${words[@]:1}" ||
        { echo "$check FAILED" >&2; failed=1; }
    # A tool that a failed check left running, a box open, would take the next check's drops
    # and clicks: every check starts with none.
    # Only command lines that start with the tool: not a shell that merely names it.
    if pkill -KILL -f -- "^$vistaro( |\$)"; then
        echo "$check left the tool running; ended it" >&2
        failed=1
    fi
done
exit $failed
