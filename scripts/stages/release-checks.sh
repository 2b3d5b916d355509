#!/usr/bin/env bash
# The Linux face on each Debian release users run, Debian 12 included as this machine is no
# clean build host, each in a minbase chroot kept under build-releases/RELEASE/ (made once,
# reused). For each release: the source package is made here and built the Debian way from it
# with its tests on, in a fresh layer over the chroot holding only build-essential and the
# Build-Depends; lintian checks the .deb and the source package; apt installs it into another fresh layer; there the installed tool is read by a screen
# reader, takes XDND drops, runs under the user locales, shows every box in a full run and
# syncs before it says "Data is written", and its main window and Help box are grabbed and must
# be the very pixels this machine's build shows. Needs root and the Debian archive; without
# either it fails, saying why. Usage: release-checks.sh [RELEASE...] (default: bookworm trixie
# testing).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/cmake-build.sh"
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
ensure_packages debootstrap dpkg-dev "${linux_build_packages[@]}" "${desktop_check_packages[@]}"

version=$(project_version)
home=$(release_chroot_home)
build="$root/build"
configure_and_build --quiet "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -- --target vistaro

ensure_release_bases "${releases[@]}"

# The pictures every release must match: this machine's build, in the same session settings.
reference="$home/reference"
rm -rf "$reference" && mkdir -p "$reference"
vistaro="$build/src/app/vistaro" grab_main_window_and_help "$reference" ||
    { echo "release-checks: could not grab this machine's windows" >&2; exit 1; }

# build_release RELEASE: the source package made from this tree, and the package built from it
# in a fresh layer over the release's chroot; the .deb is kept beside the chroot.
build_release() {
    local release=$1 work="$home/$1/work" started=$SECONDS
    rm -rf "$work" && mkdir -p "$work"
    rm -f "$home/$release"/vistaro_*.deb
    copy_source_tree "$root" "$work/vistaro-$version"
    # The source package, as the archive would hand it to the release's build machines.
    (cd "$work" && dpkg-source -b "vistaro-$version" >source-package.log 2>&1) ||
        { cat "$work/source-package.log" >&2; echo "release-checks: no source package" >&2; return 1; }
    if ! run_in_layer "$release" "$home/$release/base" "$home/$release/build-layer" \
        "/share/vistaro-$version/scripts/stages/release-chroot-steps.sh build $version $(nproc)" \
        "$work"; then
        echo "release-checks: the package did not build on $release (above; logs in $work)" >&2
        return 1
    fi
    rm -rf "$home/$release/build-layer"
    cp "$work/vistaro_${version}_amd64.deb" "$home/$release/"
    echo "== Debian $release: built in $((SECONDS - started)) s"
}

# check_release RELEASE: the package installed into a fresh layer over the release's chroot
# and the installed tool checked there, its grabs compared with this machine's.
check_release() {
    local release=$1 work="$home/$1/work" started=$SECONDS status=0 picture ours theirs
    if run_in_layer "$release" "$home/$release/base" "$home/$release/check-layer" \
        "/share/vistaro-$version/scripts/stages/release-chroot-steps.sh check $version $(nproc)" \
        "$work"; then
        rm -rf "$home/$release/check-layer"
    else
        # A failed check keeps its folder, grabs and logs in the chroot's /tmp: the layer stays
        # until the next run.
        echo "release-checks: the checks failed on $release (above); their folders are in $home/$release/check-layer/upper/tmp" >&2
        status=1
    fi
    for picture in main help; do
        ours="$reference/$picture.png" theirs="$work/grabs/$picture.png"
        if [ ! -f "$theirs" ]; then
            echo "release-checks: no $picture grab from $release" >&2
            status=1
        elif [ "$(differing_pixels "$ours" "$theirs")" != 0 ]; then
            echo "release-checks: the $picture grab on $release differs from this machine's: $theirs and $ours" >&2
            status=1
        fi
    done
    echo "== Debian $release: checked in $((SECONDS - started)) s"
    return "$status"
}

# Each release's package builds while the release before it is checked: the build keeps the
# cores busy, the checks mostly wait for the tool and the display. The build yields to the
# checks (nice), and its output follows once it is done, so that each release reads in order.
started_build() {
    (renice -n 10 -p "$BASHPID" >/dev/null && build_release "$1") >"$home/$1/build.log" 2>&1 &
    build_pid=$!
}

failed=0
started_build "${releases[0]}"
for i in "${!releases[@]}"; do
    release=${releases[$i]}
    echo "== Debian $release"
    built=0
    wait "$build_pid" && built=1
    cat "$home/$release/build.log"
    next=${releases[$((i + 1))]:-}
    [ -z "$next" ] || started_build "$next"
    if [ "$built" = 1 ]; then
        check_release "$release" || failed=1
    else
        failed=1
    fi
done
exit $failed
