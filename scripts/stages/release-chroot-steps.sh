#!/usr/bin/env bash
# The steps release-checks.sh runs inside a release's chroot, as root, with what it shares in
# /share: the source package vistaro_VERSION.dsc and, for the checks' own scripts, the tree it
# was made from as /share/vistaro-VERSION. Usage: release-chroot-steps.sh build|check VERSION JOBS
#   build: the source package's Build-Depends, then the package unpacked and built from it as a
#          user, with its tests, warning-free.
#   check: the .deb installed by apt, lintian on it and on the source package, then the
#          installed tool driven from outside, with the release's own file managers among
#          the drop sources.
set -euo pipefail
step=$1 version=$2 jobs=$3
tree="/share/vistaro-$version"
dsc="/share/vistaro_$version.dsc"
deb="/share/vistaro_${version}_amd64.deb"
export DEBIAN_FRONTEND=noninteractive

# As Debian's build machines build: as a user, so tests of refused permissions mean something.
as_builder() { runuser -u builder -- env HOME=/home/builder "$@"; }

apt-get update -q || { echo "apt-get update failed: the archive cannot be reached"; exit 1; }

if [ "$step" = build ]; then
    apt-get build-dep -y -q "$dsc" >/share/build-depends.log 2>&1 ||
        { tail -n 30 /share/build-depends.log; exit 1; }
    chown -R builder /share
    unpacked="/home/builder/vistaro-$version"
    as_builder dpkg-source -x "$dsc" "$unpacked" >/share/dpkg-source.log 2>&1 ||
        { cat /share/dpkg-source.log; exit 1; }
    (cd "$unpacked" && as_builder env DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) \
        >/share/dpkg-buildpackage.log 2>&1 || { tail -n 80 /share/dpkg-buildpackage.log; exit 1; }
    cp "/home/builder/vistaro_${version}_amd64.deb" "$deb"
    # What it was built with, which scripts/reproducible compares with its second build.
    cp "/home/builder/vistaro_${version}_amd64.buildinfo" /share/
    grep -E "tests passed|tests failed" /share/dpkg-buildpackage.log
    # The compiler of the release, with its Qt, tests included, must have nothing to say.
    if grep -E "^[^ ]+:[0-9]+:[0-9]+: warning:" /share/dpkg-buildpackage.log; then
        echo "the build warns"
        exit 1
    fi
    exit 0
fi

apt-get install -y -q "$deb" >/share/install.log 2>&1 || { tail -n 30 /share/install.log; exit 1; }
apt-get install -y -q lintian xvfb xauth procps python3 python3-xlib xdotool dbus at-spi2-core \
    python3-pyatspi imagemagick locales strace >>/share/install.log 2>&1 ||
    { tail -n 30 /share/install.log; exit 1; }
# The file managers as drag sources, without the desktop services they recommend.
apt-get install -y -q --no-install-recommends openbox thunar pcmanfm-qt >>/share/install.log 2>&1 ||
    { tail -n 30 /share/install.log; exit 1; }
failed=0
as_builder lintian --fail-on error,warning "$deb" "$dsc" || { echo "lintian complains"; failed=1; }
as_builder python3 "$tree/tests/cli/installed_cli_check.py" /usr/bin/vistaro-cli || failed=1
mkdir -p -m 1777 /tmp/.X11-unix
as_builder env VISTARO_TOOL=/usr/bin/vistaro "$tree/scripts/stages/x11-tool-checks.sh" \
    /share/checks tests/desktop/screen_reader_check.py tests/desktop/drop_check.py \
    tests/desktop/arguments_check.py tests/desktop/no_display_check.py \
    tests/desktop/lossy_drop_check.py tests/desktop/locale_check.py tests/desktop/full_run.py \
    tests/desktop/sync_check.py "tests/desktop/file_manager_drop_check.py thunar" \
    "tests/desktop/file_manager_drop_check.py pcmanfm-qt" || failed=1
mkdir -p /share/grabs && chown builder /share/grabs
as_builder bash -c 'source "$1/scripts/lib/x11-session.sh" && vistaro=/usr/bin/vistaro &&
                    grab_main_window_and_help /share/grabs' bash "$tree" ||
    { echo "the windows could not be grabbed"; failed=1; }
exit $failed
