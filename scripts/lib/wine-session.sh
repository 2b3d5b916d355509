# Sourced by the scripts that run the exe under Wine: the Wine of the build asked for, a
# display of our own (xvfb.sh), and the small waits both need, from the stage's budget.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/windows-drives.sh"

xvfb_wait=$windows_wait_display

# The screen of the Wine scripts' display: the size of the prefix's virtual desktop.
wine_screen=1024x768x24

# wine_for 32|64: sets $build and $loader and exports the Wine environment: the shipped 32-bit
# exe under 32-bit Wine in a 32-bit prefix, or the 64-bit build under 64-bit Wine. The loader
# and server go by path: /usr/bin/wine picks one by the installed packages, not by the build.
wine_for() {
    case $1 in
        32)
            build="$(repo_root)/build-win32"
            loader=/usr/lib/wine/wine
            WINESERVER=/usr/lib/wine/wineserver32
            WINEARCH=win32
            ;;
        64)
            build="$(repo_root)/build-win64"
            loader=/usr/lib/wine/wine64
            WINESERVER=/usr/lib/wine/wineserver64
            WINEARCH=win64
            ;;
        *) return 1 ;;
    esac
    export WINESERVER WINEARCH WINELOADER=$loader
    # A prefix of its own per build: one made before 32-bit Wine was installed lacks its
    # 32-bit half. VISTARO_WINEPREFIX puts it elsewhere: the emulator's image keeps one made
    # once, as making it there takes minutes.
    export WINEPREFIX="${VISTARO_WINEPREFIX:-$build/wineprefix}"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="  # so that setting up the prefix downloads nothing
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# True once the process has ended (an unreaped child shows as a zombie).
gone() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
    [[ $state == Z* ]]
}

wine_server_pid=

# Starts a persistent server for the prefix, so that the processes of one run share it.
start_wine_server() {
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" --foreground --persistent &
    wine_server_pid=$!
    # The server works in its own directory, where it opens its socket once it is ready.
    wait_for "$windows_wait_server" test -S "/proc/$wine_server_pid/cwd/socket" ||
        { echo "wine: the server did not open its socket within $windows_wait_server s" >&2; return 1; }
}

# Ends the Wine processes of the prefix, then the server; by its process id if it lingers.
stop_wine_server() {
    [ -n "$wine_server_pid" ] || return 0
    "$WINESERVER" --kill 2>/dev/null || true
    if ! wait_for "$windows_wait_server" gone "$wine_server_pid"; then
        echo "wine: the server did not end within $windows_wait_server s of --kill; killing it" >&2
        kill "$wine_server_pid" 2>/dev/null || true
    fi
    wait "$wine_server_pid" 2>/dev/null || true
    wine_server_pid=
}

# Makes the prefix once, with a virtual desktop (without a window manager every window close
# would wait about 2 s), and marks it ready. Needs a display and a started server; leaves the
# server running.
ensure_wine_prefix() {
    local log
    wine_prefix_ready && return 0
    echo "Setting up the Wine prefix in $WINEPREFIX"
    log=$(mktemp)
    timeout "$windows_wait_prefix" "$loader" wineboot -i 2>"$log" ||
        { cat "$log" >&2; rm -f "$log"
          echo "wine: wineboot -i failed or took over $windows_wait_prefix s" >&2; return 1; }
    rm -f "$log"
    local explorer_key='HKCU\Software\Wine\Explorer'
    timeout "$windows_wait_server" "$loader" reg add "$explorer_key" /v Desktop /d Default /f >/dev/null &&
        timeout "$windows_wait_server" "$loader" reg add "$explorer_key\Desktops" /v Default \
            /d 1024x768 /f >/dev/null ||
        { echo "wine: setting the virtual desktop failed or took over $windows_wait_server s" >&2; return 1; }
    stop_wine_server  # saves the registry; the next server starts with the desktop
    grep -q '"Default"="1024x768"' "$WINEPREFIX/user.reg" ||
        { echo "wine: the virtual desktop setting did not reach the registry" >&2; return 1; }
    touch "$WINEPREFIX/.vistaro-ready"
    start_wine_server
}

# start_wine_session FOLDER: a display of its own (its log in FOLDER), a started server and a
# made prefix, as every drive needs them; says how long that took, for the budget's figures.
start_wine_session() {
    local started=$SECONDS
    start_xvfb "$1" "$wine_screen" || return 1
    local display_ready=$SECONDS
    start_wine_server && ensure_wine_prefix || return 1
    echo "wine: the display ready in $((display_ready - started)) s, the server and the prefix in $((SECONDS - display_ready)) s"
}

wine_prefix_ready() {
    [ -f "$WINEPREFIX/.vistaro-ready" ]
}

# make_wine_prefix: ensure_wine_prefix in a session of its own, on a display of its own; ends both.
make_wine_prefix() {
    local scratch status=0
    scratch=$(mktemp -d)
    start_wine_session "$scratch" || status=1
    stop_wine_server
    stop_xvfb
    rm -rf "$scratch"
    return "$status"
}

windows_path() { echo "Z:${1//\//\\}"; }
