# Sourced by the scripts that run the exe under Wine: the Wine of the build asked for, a
# display of our own (xvfb.sh), and the small waits both need.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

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
