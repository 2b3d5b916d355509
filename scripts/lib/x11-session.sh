# Sourced by the desktop checks: a private Xvfb display (xvfb.sh), desktop settings made through
# qt6ct, and the real tool started there and grabbed as a desktop would see it. Needs $work (a
# folder of the check's own) and $vistaro (the tool); grab_window needs neither.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# A config folder where qt6ct's general font is the given point size; prints its path. With
# "dark", the desktop also has a dark colour scheme and the Fusion style.
qt6ct_config() {
    local points=$1 look=${2:-}
    local folder="$work/config-$points$look"
    mkdir -p "$folder/qt6ct"
    {
        if [ "$look" = dark ]; then
            printf '[Appearance]\nstyle=Fusion\ncustom_palette=true\n'
            printf 'color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n\n'
        fi
        printf '[Fonts]\ngeneral="DejaVu Sans,%s,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n' "$points"
    } >"$folder/qt6ct/qt6ct.conf"
    echo "$folder"
}

# The X window id of the shown window with this exact title, waiting up to 15 s.
find_window() {
    local title=$1 id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window titled '$title' appeared" >&2
    return 1
}

# differing_pixels A B [DIFFERENCE]: prints how many pixels of the two pictures differ, or
# ImageMagick's complaint when it cannot tell (pictures of different sizes). ImageMagick 7 adds
# the share in brackets after the count; the count is taken alone.
differing_pixels() {
    local report
    report=$(compare -metric AE "$1" "$2" "${3:-null:}" 2>&1) || true
    echo "${report%% (*}"
}

# grab_window ID OUT: grabs the window into the PNG file OUT once two grabs in a row agree, so
# painting has finished.
grab_window() {
    local id=$1 out=$2 previous="${2%.png}-previous.png"
    import -window "$id" "$previous"
    for _ in $(seq 40); do
        sleep 0.25
        import -window "$id" "$out"
        if [ "$(differing_pixels "$previous" "$out")" = 0 ]; then
            rm -f "$previous"
            return 0
        fi
        cp "$out" "$previous"
    done
    rm -f "$previous"
    echo "the window kept changing" >&2
    return 1
}

# Starts the tool with the given environment settings (NAME=VALUE ...) and waits for its main
# window, whose X window id it leaves in $main_window. $vistaro_pid is the tool's own process
# id: env replaces itself with the tool.
start_vistaro() {
    env "$@" XDG_RUNTIME_DIR="$work/runtime" "$vistaro" >"$work/vistaro.log" 2>&1 &
    vistaro_pid=$!
    if ! main_window=$(find_window "Vistaro v0.1"); then
        stop_vistaro
        cat "$work/vistaro.log" >&2
        report_xvfb
        return 1
    fi
}

# Ends the tool that start_vistaro started, by its process id, if it still runs.
stop_vistaro() {
    [ -n "${vistaro_pid:-}" ] || return 0
    kill "$vistaro_pid" 2>/dev/null || true
    wait "$vistaro_pid" 2>/dev/null || true
    vistaro_pid=
}

# Clicks at a point of the main window's client area (the client edge is 2 pixels).
click_client() {
    xdotool mousemove --window "$main_window" $(($1 + 2)) $(($2 + 2)) click 1
}

# Starts the tool with the given environment settings, grabs its main window into OUT, ends it.
grab_vistaro() {
    local out=$1
    shift
    start_vistaro "$@" || return 1
    local status=0
    grab_window "$main_window" "$out" || status=1
    stop_vistaro
    return "$status"
}

# As grab_vistaro, but clicks at client point X Y first and grabs the box titled TITLE.
grab_vistaro_box() {
    local out=$1 x=$2 y=$3 title=$4
    shift 4
    start_vistaro "$@" || return 1
    local status=0 box
    click_client "$x" "$y"
    box=$(find_window "$title") && grab_window "$box" "$out" || status=1
    stop_vistaro
    return "$status"
}

# grab_main_window_and_help FOLDER: on a display of its own, grabs $vistaro's main window into
# FOLDER/main.png and its Help box into FOLDER/help.png, under C.UTF-8 and no desktop settings.
grab_main_window_and_help() (
    work=$1
    trap 'stop_vistaro; stop_xvfb' EXIT
    start_xvfb "$work" || exit 1
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_QPA_PLATFORMTHEME
    grab_vistaro "$work/main.png" LANG=C.UTF-8 &&
        grab_vistaro_box "$work/help.png" 227 330 Help LANG=C.UTF-8
)

# The size of an image as WIDTHxHEIGHT.
image_size() {
    identify -format '%wx%h' "$1"
}
