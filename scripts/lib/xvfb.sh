# Sourced: the one way the scripts and tests start an X display of their own, a private Xvfb.

# How long start_xvfb waits for the display, in seconds: under a full-system emulator the
# server takes seconds, not milliseconds. The Windows stage sets it from its budget.
xvfb_wait=60

# start_xvfb FOLDER [WIDTHxHEIGHTxDEPTH]: starts Xvfb on a free display (the server picks the
# number and writes it on descriptor 3), its output in FOLDER/xvfb.log; exports DISPLAY and
# leaves the server's process id in $xvfb_pid. The screen is 1600x1200x24 unless given. The
# server never resets: a reset each time the last client leaves races with the next client's
# connection.
start_xvfb() {
    xvfb_folder=$1
    local screen=${2:-1600x1200x24} display_file="$1/display"
    rm -f "$display_file"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$display_file" \
        >"$xvfb_folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + xvfb_wait))
    until [ -s "$display_file" ]; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "Xvfb did not give its display number within $xvfb_wait s" >&2
            report_xvfb
            return 1
        fi
        sleep 0.05
    done
    export DISPLAY=":$(cat "$display_file")"
}

# After a failure: is the display still there, and what did the server say?
report_xvfb() {
    if kill -0 "${xvfb_pid:-0}" 2>/dev/null; then
        echo "Xvfb on ${DISPLAY:-no display yet} is still running; its log:" >&2
    else
        echo "Xvfb on ${DISPLAY:-no display yet} has gone; its log:" >&2
    fi
    cat "$xvfb_folder/xvfb.log" >&2
}

# Ends the server that start_xvfb started, if it still runs.
stop_xvfb() {
    [ -n "${xvfb_pid:-}" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

# run_on_xvfb COMMAND...: runs COMMAND on a display of its own, which ends with it; returns
# COMMAND's exit status. For a shell of its own: it takes the EXIT, TERM and INT traps, so that
# a run cut short (a test's timeout) ends the display too.
run_on_xvfb() {
    xvfb_scratch=$(mktemp -d)
    trap 'stop_xvfb; rm -rf "$xvfb_scratch"' EXIT
    trap 'exit 143' TERM INT
    start_xvfb "$xvfb_scratch" || return 1
    local status=0
    "$@" || status=$?
    return "$status"
}
