#!/usr/bin/env bash
# The tool under a Wayland compositor (weston, headless) with Qt's Wayland platform: the main
# window is shown with its title and the same client area as on X11, and when it is closed the
# tool ends with exit code 0. Usage: wayland.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: wayland.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/lib/xvfb.sh"
probe="$build/tests/programs/window_probe"
work="$build/desktop-checks/wayland"
rm -rf "$work" && mkdir -p "$work"
runtime=$(mktemp -d)  # weston wants its runtime folder private (mode 0700)
chmod 700 "$runtime"
socket="vistaro-check-$$"
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    stop_xvfb
    rm -rf "$runtime"
}
trap cleanup EXIT

fail() {
    echo "FAIL wayland: $*" >&2
    exit 1
}

# The client area the window has on X11, for comparison.
start_xvfb "$work"
x11_report=$(XDG_RUNTIME_DIR="$runtime" timeout 60 "$probe") || fail "the probe failed on X11"
stop_xvfb
x11_client=$(sed -n 's/^client //p' <<<"$x11_report")
x11_outer=$(sed -n 's/^outer //p' <<<"$x11_report")

XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --no-config \
    --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { cat "$work/weston.log" >&2; fail "weston did not start"; }

status=0
report=$(env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
         QT_QPA_PLATFORM=wayland timeout 60 "$probe" 2>"$work/probe.log") || status=$?
echo "$report" >"$work/report.txt"
if [ "$status" != 0 ]; then
    cat "$work/probe.log" >&2
    fail "the tool ended with code $status"
fi
expect() {
    grep -qx "$1" <<<"$report" || { echo "$report" >&2; fail "expected '$1'"; }
}
expect "platform wayland"
expect "title Vistaro v0.1"
expect "client $x11_client"
expect "outer $x11_outer"
expect "window-font DejaVu Sans 12px"
expect "exit 0"
echo "ok wayland: the window 'Vistaro v0.1' showed with a $x11_client client area as on X11," \
     "and the tool exited with 0 when it was closed"
