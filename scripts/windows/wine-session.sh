# Sourced by the scripts that run the exe under Wine: the Wine of the build asked for, a
# display of our own, and the small waits both need. Needs $root.

# wine_for 32|64: sets $build and $loader and exports the Wine environment: the shipped 32-bit
# exe under 32-bit Wine in a 32-bit prefix, or the 64-bit build under 64-bit Wine. The loader
# and server go by path: /usr/bin/wine picks one by the installed packages, not by the build.
wine_for() {
    case $1 in
        32)
            build="$root/build-win32"
            loader=/usr/lib/wine/wine
            WINESERVER=/usr/lib/wine/wineserver32
            WINEARCH=win32
            ;;
        64)
            build="$root/build-win64"
            loader=/usr/lib/wine/wine64
            WINESERVER=/usr/lib/wine/wineserver64
            WINEARCH=win64
            ;;
        *) return 1 ;;
    esac
    export WINESERVER WINEARCH WINELOADER=$loader
    # A prefix of its own per build: one made before 32-bit Wine was installed lacks its
    # 32-bit half.
    export WINEPREFIX="$build/wineprefix"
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

windows_path() { echo "Z:${1//\//\\}"; }

# start_display FOLDER: Xvfb on a free display (it writes the number on descriptor 3), its log
# in FOLDER; exports DISPLAY and leaves the server's process id in $xvfb_pid. The server never
# resets: a reset as one client leaves can take a starting client's connection with it.
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$1/display" \
        2>"$1/xvfb.log" &
    xvfb_pid=$!
    wait_for 10 test -s "$1/display" || { cat "$1/xvfb.log" >&2; return 1; }
    export DISPLAY=":$(cat "$1/display")"
}

stop_display() {
    [ -n "${xvfb_pid:-}" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}
