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
    tests/desktop/arguments_check.py
    tests/desktop/no_display_check.py
    tests/desktop/lossy_drop_check.py
    tests/desktop/screen_reader_check.py
    tests/desktop/sync_check.py
    tests/desktop/window_fault_sweep.py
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

# Each check runs under timeout, which puts it in a process group of its own whose id is
# timeout's process id: the tool, its wrappers and the services the check starts are all in it,
# and nothing else is, a tool the user runs from the same build included.
check_group=

# The processes of process group $1 that still run, one "PID COMMAND" a line. Ended ones that
# wait for init to reap them (zombies) run nothing and are left to it.
group_members() {
    ps -e -o pgid=,pid=,stat=,args= | awk -v group="$1" '$1 == group && $3 !~ /^Z/ {
        line = $2; for (i = 4; i <= NF; i++) line = line " " $i; print line }'
}

# True once nothing of process group $1 runs, waiting up to $2 seconds for it.
group_ends() {
    local deadline=$((SECONDS + $2))
    while [ -n "$(group_members "$1")" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# A run cut short ends the running check: timeout passes the signal on to its group.
trap '[ -z "$check_group" ] || kill -TERM "$check_group" 2>/dev/null; exit 143' TERM INT

failed=0
for check in "${checks[@]}"; do
    echo "== $check"
    read -ra words <<<"$check"
    # Debian's own Python, which has python3-xlib, whatever python3 is first on PATH.
    timeout 300 /usr/bin/python3 "$root/${words[0]}" "$vistaro" "${words[@]:1}" &
    check_group=$!
    wait "$check_group" || { echo "$check FAILED" >&2; failed=1; }
    # A tool that a check left running, a box open, would take the next check's drops and
    # clicks: every check starts with none. What is still in the check's group was left by it.
    if ! group_ends "$check_group" 5; then
        echo "$check left these running; ending them:" >&2
        group_members "$check_group" >&2
        kill -KILL -- "-$check_group" 2>/dev/null || true
        group_ends "$check_group" 10 || echo "they did not end" >&2
        failed=1
    fi
    check_group=
done
exit $failed
