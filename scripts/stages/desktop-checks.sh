#!/usr/bin/env bash
# The checks from outside: the real tool on a desktop as a user runs it, on X11 (a private Xvfb)
# and on Wayland (a headless weston). One line a check; every check runs, and any failure
# fails the whole. Usage: desktop-checks.sh [BUILD_DIR] (default: build/, built here if needed).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/cmake-build.sh"

ensure_packages "${linux_build_packages[@]}" "${desktop_check_packages[@]}"

build=${1:-$root/build}
configure_and_build --quiet "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

failed=0
check() { "$@" || failed=1; }

check "$root/tests/desktop/desktop-font.sh" "$build"
check "$root/tests/desktop/scaling.sh" "$build"
check "$root/tests/desktop/wayland.sh" "$build"
check "$root/scripts/stages/x11-tool-checks.sh" "$build"
# Needs no display: every file call of vistaro-cli failed in turn under strace.
check timeout 120 /usr/bin/python3 "$root/tests/desktop/cli_fault_sweep.py" \
    "$build/src/cli/vistaro-cli"

exit "$failed"
