# Sourced: minbase chroots of other Debian releases, kept under build-releases/ and used through
# throwaway layers, so that each use starts from the same clean system. Needs root, debootstrap
# and the archive. Defines functions only.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"

release_chroot_home() {
    echo "$(repo_root)/build-releases"
}

# ensure_release_base RELEASE: makes build-releases/RELEASE/base once, a minbase system with
# build-essential, and keeps it. A half-made one is never kept: it is made aside and moved.
ensure_release_base() {
    local release=$1 home
    home="$(release_chroot_home)/$release"
    [ -x "$home/base/usr/bin/apt-get" ] && [ -e "$home/base/.vistaro-base-ready" ] && return 0
    mkdir -p "$home"
    rm -rf "$home/base.partial"
    echo "release-chroot: making a minbase chroot of Debian $release (once; it is kept)"
    debootstrap --variant=minbase "$release" "$home/base.partial" http://deb.debian.org/debian \
        >"$home/debootstrap.log" 2>&1 ||
        { tail -n 30 "$home/debootstrap.log" >&2; echo "release-chroot: debootstrap of $release failed" >&2; return 1; }
    # The archive here serves testing with a Release file past its Valid-Until date: apt would
    # refuse it as expired although it is the archive's current state.
    printf 'Acquire::Check-Valid-Until "false";\n' >"$home/base.partial/etc/apt/apt.conf.d/99vistaro-no-valid-until"
    printf 'APT::Install-Recommends "false";\nAPT::Install-Suggests "false";\n' \
        >"$home/base.partial/etc/apt/apt.conf.d/99vistaro-no-recommends"
    # A build user, as Debian's build machines build as one: tests of refused permissions mean
    # nothing to root.
    chroot "$home/base.partial" useradd --create-home --uid 2000 builder
    run_in_layer "$release" "$home/base.partial" - \
        'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q build-essential' \
        >"$home/build-essential.log" 2>&1 ||
        { tail -n 30 "$home/build-essential.log" >&2
          echo "release-chroot: build-essential did not install in $release" >&2; return 1; }
    touch "$home/base.partial/.vistaro-base-ready"
    mv "$home/base.partial" "$home/base"
}

# ensure_release_bases RELEASE...: ensure_release_base for each, side by side: that is mostly
# waiting for the archive. Fails if any could not be made.
ensure_release_bases() {
    local release pids=() pid
    for release in "$@"; do
        ensure_release_base "$release" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" ||
            { echo "release-chroot: a chroot could not be made (no root or no archive?)" >&2; return 1; }
    done
}

# release_of_this_machine: of the releases whose chroots are made, the one this machine runs
# (its codename the same), or nothing.
release_of_this_machine() {
    local ours chroot theirs
    ours=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$ours" ] || return 0
    for chroot in "$(release_chroot_home)"/*/base; do
        theirs=$(. "$chroot/etc/os-release" 2>/dev/null && echo "${VERSION_CODENAME:-}") || continue
        if [ "$theirs" = "$ours" ]; then
            basename "$(dirname "$chroot")"
            return 0
        fi
    done
}

# run_in_layer RELEASE ROOT LAYER SCRIPT [SHARE]: runs the shell SCRIPT as root in the chroot
# ROOT, seen through a fresh writable layer stored in the folder LAYER (a layer of "-" writes
# to ROOT itself). SHARE, when given, is a host folder seen as /share inside. Downloaded
# packages are kept in build-releases/RELEASE/apt-cache across runs.
# Everything runs in a mount and process namespace of its own: the mounts, the session bus,
# the AT-SPI services and any process the script leaves behind end with it, whatever happens.
run_in_layer() {
    local release=$1 base=$2 layer=$3 script=$4 share=${5:-}
    local cache
    cache="$(release_chroot_home)/$release/apt-cache"
    mkdir -p "$cache/partial"
    unshare --mount --pid --fork --kill-child --propagation private -- \
        bash -euo pipefail -c '
            base=$1 layer=$2 cache=$3 share=$4 script=$5
            if [ "$layer" = - ]; then
                target=$base
            else
                rm -rf "$layer" && mkdir -p "$layer/upper" "$layer/work" "$layer/root"
                mount -t overlay overlay \
                    -o "lowerdir=$base,upperdir=$layer/upper,workdir=$layer/work" "$layer/root"
                target=$layer/root
            fi
            mount -t proc proc "$target/proc"
            mount --rbind /sys "$target/sys"
            mount --bind /dev "$target/dev"
            mount --bind /dev/pts "$target/dev/pts"
            mount -t tmpfs -o mode=1777 shm "$target/dev/shm"
            mount --bind "$cache" "$target/var/cache/apt/archives"
            if [ -n "$share" ]; then
                mkdir -p "$target/share"
                mount --bind "$share" "$target/share"
            fi
            cp /etc/resolv.conf "$target/etc/resolv.conf" 2>/dev/null || true
            # A throwaway system: dpkg need not sync each file it unpacks (debootstrap does the
            # same), and man-db need not index the manual pages of each package.
            mkdir -p "$target/etc/dpkg/dpkg.cfg.d"
            echo force-unsafe-io >"$target/etc/dpkg/dpkg.cfg.d/vistaro-unsafe-io"
            echo "man-db man-db/auto-update boolean false" |
                chroot "$target" debconf-set-selections
            exec chroot "$target" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
                PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
                bash -euo pipefail -c "$script"
        ' run_in_layer "$base" "$layer" "$cache" "$share" "$script"
}
