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

# A display of our own: Xvfb picks a free number and tells it through a pipe.
display_pipe=$(mktemp -u)
mkfifo "$display_pipe"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_pipe" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -f "$display_pipe"' EXIT
read -r -t 30 display_number <"$display_pipe"
export DISPLAY=":$display_number"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

failed=0
for check in "${checks[@]}"; do
    echo "== $check"
    # Debian's own Python, which has python3-xlib, whatever python3 is first on PATH.
    timeout 300 /usr/bin/python3 "$root/$check" "$vistaro" || { echo "$check FAILED" >&2; failed=1; }
done
exit $failed
