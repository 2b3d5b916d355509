# Sourced by the scripts: installs the Debian packages that are missing, and nothing else.

# The packages the Linux build, its tests and the run command need.
linux_build_packages=(cmake make g++ pkgconf qt6-base-dev libgl-dev libgtest-dev
                      xvfb xauth fonts-dejavu-core)

# The sanitizer build and the fuzz targets: clang with libFuzzer and the sanitizer runtimes, of
# whichever clang is the release's default.
reliability_packages=(clang libclang-rt-dev)

# The Windows exe: the MinGW-w64 cross compilers and windres, icoutils to read its resources,
# and Xvfb and ps for the end-to-end tests' display and waits. Wine comes with what runs it.
windows_build_packages=(cmake g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686
                        binutils-mingw-w64-x86-64 make icoutils xvfb procps)

# The Windows zip: zip, and dpkg-parsechangelog for its members' time.
windows_zip_packages=(zip dpkg-dev)

# Building again under other conditions and comparing: a faked clock, a file system that lists
# files in another order (with fuse), and diffoscope to show where two results differ.
reproducible_packages=(faketime disorderfs diffoscope-minimal)

# 64-bit Wine, for driving the 64-bit build by hand (e2e 64).
wine64_packages=(wine64)

# The checks from outside, as a desktop runs the tool: qt6ct's font setting, a Wayland
# compositor and Qt's Wayland platform, window grabs and lookups on Xvfb, an XDND drop
# source in Debian's Python, and the tool read as a screen reader reads it (a session bus,
# the AT-SPI bus and registry, and its Python client), strace to watch its system calls, and
# the file managers people drag from (GTK's and Qt's) under a window manager.
desktop_check_packages=(qt6ct weston qt6-wayland imagemagick xdotool x11-utils xvfb xauth
                        fonts-dejavu-core python3 python3-xlib dbus at-spi2-core python3-pyatspi
                        strace openbox thunar pcmanfm-qt procps)

# 32-bit Wine, to drive the shipped exe itself; needs the i386 architecture added first.
wine32_packages=(wine32:i386)

# The sources and localedef that compile the locales the checks run under (locales.sh).
locale_packages=(locales)

# The Debian package and the Windows zip: the package tools and the checkers of what they make.
package_packages=(debhelper dpkg-dev lintian desktop-file-utils appstream zip unzip file)

# as_root COMMAND...: runs COMMAND as root, through sudo when this is not root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "Please run as root: $*" >&2
        return 1
    fi
}

# Installs each named package that is not installed yet; needs root (or sudo) only then.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        is_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        echo "Please install as root: ${missing[*]}" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt_get_waiting_for_lock update -q || return 1
    apt_get_waiting_for_lock install -y -q --no-install-recommends "${missing[@]}"
}

# apt-get ARGS..., waiting up to ten minutes while another apt (a desktop's updater, another
# checkout's run) holds one of its locks: apt's own timeout covers dpkg's lock, not the package
# lists' or the download cache's.
apt_get_waiting_for_lock() {
    local log status deadline=$((SECONDS + 600))
    log=$(mktemp)
    while :; do
        as_root apt-get -o DPkg::Lock::Timeout=600 "$@" 2>&1 | tee "$log"
        status=${PIPESTATUS[0]}
        if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$log" ||
                [ "$SECONDS" -ge "$deadline" ]; then
            rm -f "$log"
            return "$status"
        fi
        echo "Another apt holds its lock; trying again in 5 seconds"
        sleep 5
    done
}

# ensure_wine32: 32-bit Wine, the i386 architecture added first if it is missing. Only for a
# machine that runs 32-bit code: elsewhere the packages would install and never run.
ensure_wine32() {
    add_i386_architecture || return 1
    ensure_packages "${wine32_packages[@]}"
}

# wine32_available: whether 32-bit Wine is installed or this release's archive has it (testing
# goes without Wine at times, while a new one waits to migrate). Adds the i386 architecture to ask.
wine32_available() {
    is_installed wine32:i386 && return 0
    add_i386_architecture || return 1
    apt_get_waiting_for_lock update -q >/dev/null || return 1
    # A here-string, not a pipe: under pipefail, a grep -q that has its match and ends can fail
    # the writer with SIGPIPE, and the answer with it.
    grep -q 'Candidate: [^(]' <<<"$(apt-cache policy wine32:i386)"
}

add_i386_architecture() {
    grep -qx i386 <<<"$(dpkg --print-foreign-architectures)" || as_root dpkg --add-architecture i386
}

is_installed() {
    grep -q 'install ok installed' <<<"$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)"
}
