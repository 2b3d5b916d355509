#!/usr/bin/env bash
# The Linux face on each Debian release users run, Debian 12 included as this machine is no
# clean build host, each in a minbase chroot kept under build-releases/RELEASE/ (made once,
# reused). For each release: the package is built the Debian way with its tests on, in a fresh
# layer over the chroot holding only build-essential and the Build-Depends; lintian checks the
# .deb; apt installs it into another fresh layer; there the installed tool is read by a screen
# reader, takes XDND drops, runs under the user locales, shows every box in a full run and
# syncs before it says "Data is written", and its main window and Help box are grabbed and must
# be the very pixels this machine's build shows. Needs root and the Debian archive; without
# either it fails, saying why. Usage: release-checks.sh [RELEASE...] (default: bookworm trixie
# testing).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/version.sh"
source "$root/scripts/lib/source-tree.sh"
source "$root/scripts/lib/release-chroot.sh"
source "$root/scripts/lib/x11-session.sh"

releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie testing)

if [ "$(id -u)" -ne 0 ]; then
    echo "release-checks: needs root, to make and enter the chroots of ${releases[*]}" >&2
    exit 1
fi
ensure_packages debootstrap "${linux_build_packages[@]}" "${desktop_check_packages[@]}"

version=$(project_version)
home=$(release_chroot_home)
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target vistaro

# The chroots are made side by side: that is mostly waiting for the archive.
pids=()
for release in "${releases[@]}"; do
    ensure_release_base "$release" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || { echo "release-checks: a chroot could not be made (no root or no archive?)" >&2; exit 1; }
done

# The pictures every release must match: this machine's build, in the same session settings.
reference="$home/reference"
rm -rf "$reference" && mkdir -p "$reference"
(
    work=$reference vistaro="$build/src/app/vistaro"
    trap stop_xvfb EXIT
    start_xvfb "$work"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_QPA_PLATFORMTHEME
    grab_vistaro "$work/main.png" LANG=C.UTF-8
    grab_vistaro_box "$work/help.png" 227 330 Help LANG=C.UTF-8
) || { echo "release-checks: could not grab this machine's windows" >&2; exit 1; }

# What both layers run first: the build user, as Debian's build machines build as one.
as_builder='as_builder() { runuser -u builder -- env HOME=/home/builder "$@"; }'

# Inside the build layer: the Build-Depends, then the package built as a user, with its tests.
build_script='
apt-get update -q || { echo "apt-get update failed: the archive cannot be reached"; exit 1; }
DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q "/share/vistaro-$VERSION" >/share/build-depends.log 2>&1 ||
    { tail -n 30 /share/build-depends.log; exit 1; }
chown -R builder /share
cd "/share/vistaro-$VERSION"
as_builder env DEB_BUILD_OPTIONS="parallel=$JOBS" dpkg-buildpackage -us -uc -b \
    >/share/dpkg-buildpackage.log 2>&1 || { tail -n 80 /share/dpkg-buildpackage.log; exit 1; }
grep -E "tests passed|tests failed" /share/dpkg-buildpackage.log
# The compiler of the release, with its Qt, tests included, must have nothing to say.
if grep -E "^[^ ]+:[0-9]+:[0-9]+: warning:" /share/dpkg-buildpackage.log; then
    echo "the build warns"
    exit 1
fi
'

# Inside a fresh layer: the .deb installed by apt, lintian, then the installed tool from outside.
check_script='
apt-get update -q || { echo "apt-get update failed: the archive cannot be reached"; exit 1; }
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q "/share/vistaro_${VERSION}_amd64.deb" >/share/install.log 2>&1 ||
    { tail -n 30 /share/install.log; exit 1; }
apt-get install -y -q lintian xvfb xauth procps python3 python3-xlib xdotool dbus at-spi2-core \
    python3-pyatspi imagemagick locales strace >>/share/install.log 2>&1 || { tail -n 30 /share/install.log; exit 1; }
failed=0
as_builder lintian --fail-on error,warning "/share/vistaro_${VERSION}_amd64.deb" ||
    { echo "lintian complains"; failed=1; }
tree="/share/vistaro-$VERSION"
mkdir -p -m 1777 /tmp/.X11-unix
as_builder env VISTARO_TOOL=/usr/bin/vistaro "$tree/scripts/stages/x11-tool-checks.sh" \
    /share/checks tests/desktop/screen_reader_check.py tests/desktop/drop_check.py \
    tests/desktop/lossy_drop_check.py tests/desktop/locale_check.py tests/desktop/full_run.py \
    tests/desktop/sync_check.py || failed=1
as_builder bash -c "
    set -euo pipefail
    work=/share/grabs vistaro=/usr/bin/vistaro
    mkdir -p \$work
    source \"$tree/scripts/lib/x11-session.sh\"
    trap stop_xvfb EXIT
    start_xvfb \$work
    grab_vistaro \$work/main.png LANG=C.UTF-8
    grab_vistaro_box \$work/help.png 227 330 Help LANG=C.UTF-8
" || { echo "the windows could not be grabbed"; failed=1; }
exit $failed
'

failed=0
for release in "${releases[@]}"; do
    echo "== Debian $release"
    started=$SECONDS
    work="$home/$release/work"
    rm -rf "$work" && mkdir -p "$work"
    copy_source_tree "$root" "$work/vistaro-$version"
    if ! run_in_layer "$release" "$home/$release/base" "$home/$release/build-layer" \
        "VERSION=$version JOBS=$(nproc); $as_builder; $build_script" "$work"; then
        echo "release-checks: the package did not build on $release (above; logs in $work)" >&2
        failed=1
        continue
    fi
    rm -rf "$home/$release/build-layer"
    cp "$work/vistaro_${version}_amd64.deb" "$home/$release/"
    run_in_layer "$release" "$home/$release/base" "$home/$release/check-layer" \
        "VERSION=$version; $as_builder; $check_script" "$work" || failed=1
    rm -rf "$home/$release/check-layer"
    for picture in main help; do
        ours="$reference/$picture.png" theirs="$work/grabs/$picture.png"
        if [ ! -f "$theirs" ]; then
            failed=1
        elif [ "$(differing_pixels "$ours" "$theirs")" != 0 ]; then
            echo "release-checks: the $picture grab on $release differs from this machine's: $theirs and $ours" >&2
            failed=1
        fi
    done
    echo "== Debian $release done in $((SECONDS - started)) s"
done
exit $failed
