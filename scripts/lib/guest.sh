# Sourced: a Debian amd64 guest under qemu-system-x86_64, for machines whose kernel runs no
# 32-bit code: its kernel does, so 32-bit Wine runs the shipped exe there. A guest of Debian 12
# (bookworm, the default) or of Debian 13 (trixie), each with its release's Wine. Its image is
# made once from the release checks' base of that release, kept under build-guest/RELEASE/, and
# never changed by a run: each run writes to an overlay of its own, and files go in and out
# through a shared folder (9p), never through the guest's disk. Needs root, debootstrap and the
# archive. Defines variables and functions only.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
source "$(dirname "${BASH_SOURCE[0]}")/release-chroot.sh"
source "$(dirname "${BASH_SOURCE[0]}")/windows-drives.sh"

guest_packages=(qemu-system-x86 qemu-utils debootstrap e2fsprogs)

# The releases a guest can be made of, the default first.
guest_releases=(bookworm trixie)

# What the guest holds on top of the base: the kernel that runs 32-bit code, 32-bit Wine, a
# display, ps for the scripts' waits, and localedef for the tests' locales.
guest_image_packages=(linux-image-amd64 wine32:i386 xvfb procps locales kmod)

# guest_release_known RELEASE: true for a release of guest_releases; else says which there are.
guest_release_known() {
    [[ " ${guest_releases[*]} " == *" $1 "* ]] && return 0
    echo "guest: there is no guest of '$1'; there are: ${guest_releases[*]}" >&2
    return 1
}

# guest_home RELEASE: the folder of the guest of RELEASE, its image and its runs.
guest_home() {
    echo "$(repo_root)/build-guest/$1"
}

# Raise it when the way ensure_guest_image makes the image changes.
guest_image_version=3

# guest_recipe RELEASE: what the image is made from; a change to any of it makes it again.
guest_recipe() {
    local scripts
    scripts="$(repo_root)/scripts"
    { echo "$guest_image_version $1 ${guest_image_packages[*]}"
      cat "$scripts/windows/guest-init" "$scripts/lib/wine-session.sh" "$scripts/lib/xvfb.sh" \
          "$scripts/lib/locales.sh"
    } | sha256sum | cut -d' ' -f1
}

# The accelerator: KVM where this machine offers it, else TCG, QEMU's own translator.
guest_cpu_options() {
    if [ -w /dev/kvm ]; then
        echo "-accel kvm -cpu host"
    else
        # Without SMAP: QEMU 7.2's TCG (Debian 12's) with SMAP on makes the guest kernel oops at
        # the iret back into every 32-bit process ("supervisor read access in user mode").
        echo "-accel tcg -cpu max,-smap"
    fi
}

# guest_boot RELEASE IMAGE DISK FORMAT SHARE LIMIT: boots the kernel kept in the folder IMAGE
# with DISK as its root and the folder SHARE (in/, .guest/command) shared; the guest runs the
# command for at most LIMIT seconds and powers off, and the emulator is ended if it still runs
# windows_wait_boot seconds later. Streams the command's output; returns its exit status, or
# 125 when the guest never gave one. The emulator is ended by its process id, whatever happens
# (stop_guest, for the caller's EXIT trap).
guest_boot() {
    local release=$1 image=$2 disk=$3 format=$4 share=$5 limit=$6
    mkdir -p "$share/.guest"
    echo "$limit" >"$share/.guest/limit"
    rm -f "$share/.guest/status" "$share/.guest/output.log"
    : >"$share/.guest/output.log"

    local cpu
    read -ra cpu <<<"$(guest_cpu_options)"
    echo "guest: booting Debian $release amd64 under qemu-system-x86_64 (${cpu[*]})"
    qemu-system-x86_64 "${cpu[@]}" -smp 2 -m 3072 -nodefaults -no-reboot \
        -display none -monitor none -nic none -serial "file:$share/console.log" \
        -kernel "$image/vmlinuz" -initrd "$image/initrd.img" \
        -append "root=/dev/vda rw console=ttyS0 init=/usr/local/sbin/vistaro-guest-init panic=1 quiet" \
        -drive "file=$disk,format=$format,if=virtio,cache=unsafe" \
        -virtfs "local,path=$share,mount_tag=vistaro,security_model=none,id=share" \
        >"$share/qemu.log" 2>&1 &
    guest_qemu_pid=$!
    tail -n +1 -F --pid="$guest_qemu_pid" "$share/.guest/output.log" 2>/dev/null &
    local tail_pid=$!

    local bound=$((limit + windows_wait_boot)) started=$SECONDS
    local deadline=$((SECONDS + bound))
    while kill -0 "$guest_qemu_pid" 2>/dev/null; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "guest: the emulator did not end within $bound s; ending it" >&2
            kill "$guest_qemu_pid" 2>/dev/null || true
            break
        fi
        sleep 1
    done
    wait "$guest_qemu_pid" 2>/dev/null || true
    guest_qemu_pid=
    wait "$tail_pid" 2>/dev/null || true
    echo "guest: booted, ran its command and powered off in $((SECONDS - started)) s"

    if [ ! -s "$share/.guest/status" ]; then
        echo "guest: the guest gave no exit status; the emulator said:" >&2
        cat "$share/qemu.log" >&2
        echo "guest: the end of its console:" >&2
        tail -n 40 "$share/console.log" >&2
        return 125
    fi
    return "$(cat "$share/.guest/status")"
}

# Ends the emulator of a run cut short, and removes the run's files; for the EXIT traps of
# the scripts that boot one.
stop_guest() {
    if [ -n "${guest_qemu_pid:-}" ]; then
        kill "$guest_qemu_pid" 2>/dev/null || true
        wait "$guest_qemu_pid" 2>/dev/null || true
        guest_qemu_pid=
    fi
    [ -z "${guest_run_dir:-}" ] || rm -rf "$guest_run_dir"
    guest_run_dir=
}

# guest_image_ready RELEASE: true when the image of RELEASE is made, from today's recipe.
guest_image_ready() {
    local ready
    ready="$(guest_home "$1")/image/ready"
    [ -f "$ready" ] && [ "$(cat "$ready")" = "$(guest_recipe "$1")" ]
}

# ensure_guest_image RELEASE: makes build-guest/RELEASE/image once and keeps it: a root of
# RELEASE with the guest's packages, as an ext4 disk, with its kernel and initrd beside it, and
# the Wine prefix and locales made in it by one boot. Made aside in image.partial and moved
# when complete.
ensure_guest_image() {
    local release=$1 home
    guest_release_known "$release" || return 1
    guest_image_ready "$release" && return 0
    home=$(guest_home "$release")
    ensure_packages "${guest_packages[@]}" || return 1
    command -v qemu-system-x86_64 >/dev/null ||
        { echo "guest: qemu-system-x86_64 is missing after installing it" >&2; return 1; }
    ensure_release_base "$release" || return 1

    echo "guest: making the emulator's image in $home/image (once; it is kept)"
    local partial="$home/image.partial"
    rm -rf "$partial"
    mkdir -p "$partial"
    local root="$partial/root"
    cp -a "$(release_chroot_home)/$release/base" "$root"
    # An initrd with only what finds the root on a virtio disk: made in a fraction of the time
    # of Debian's default one, which holds most of the kernel's drivers.
    mkdir -p "$root/etc/initramfs-tools/conf.d"
    echo MODULES=list >"$root/etc/initramfs-tools/conf.d/vistaro-guest"
    printf '%s\n' virtio_pci virtio_blk ext4 >>"$root/etc/initramfs-tools/modules"
    run_in_layer "$release" "$root" - "
        dpkg --add-architecture i386
        apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q ${guest_image_packages[*]}
        apt-get clean" >"$partial/packages.log" 2>&1 ||
        { tail -n 30 "$partial/packages.log" >&2
          echo "guest: the guest's packages did not install" >&2; return 1; }
    install -m 755 "$(repo_root)/scripts/windows/guest-init" "$root/usr/local/sbin/vistaro-guest-init"
    mkdir -p "$root/share" "$root/work" "$root/var/lib/vistaro"
    cp "$root"/boot/vmlinuz-* "$partial/vmlinuz"
    cp "$root"/boot/initrd.img-* "$partial/initrd.img"

    # Room beyond the files for the prefix, the locales and each run's own files.
    local size_mb
    size_mb=$(($(du -sm "$root" | cut -f1) + 2048))
    mkfs.ext4 -q -F -L vistaro -d "$root" "$partial/disk.raw" "${size_mb}M" >/dev/null ||
        { echo "guest: mkfs.ext4 could not make the image" >&2; return 1; }
    rm -rf "$root"

    # One boot that makes the prefix and the locales in the image itself.
    local share="$partial/share"
    mkdir -p "$share/in/scripts" "$share/.guest"
    cp -a "$(repo_root)/scripts/lib" "$share/in/scripts/"
    printf '%s\n' 'set -euo pipefail' 'source scripts/lib/locales.sh' \
        'source scripts/lib/wine-session.sh' 'ensure_private_locales "$VISTARO_LOCALES"' \
        'wine_for 32' 'make_wine_prefix' >"$share/.guest/command"
    guest_boot "$release" "$partial" "$partial/disk.raw" raw "$share" "$windows_wait_image_boot" ||
        { echo "guest: making the Wine prefix and locales in the image failed" >&2; return 1; }
    rm -rf "$share"
    guest_recipe "$release" >"$partial/ready"
    rm -rf "$home/image"
    mv "$partial" "$home/image"
}

# guest_run [--release RELEASE] [--results DIR] [--limit SECONDS] FILE... -- COMMAND...: runs
# COMMAND in a fresh guest of RELEASE (the default unless given), in a folder holding the FILEs
# (paths relative to the current folder, kept as they are), for at most SECONDS (unless given,
# what all the Windows drives may take). The command's output streams here; what it writes to
# $VISTARO_RESULTS lands in DIR. Returns the command's exit status.
guest_run() {
    local release=${guest_releases[0]} results="" limit files=()
    limit=$(windows_drives_limit)
    while [ $# -gt 0 ]; do
        case $1 in
            --release) release=$2; shift 2 ;;
            --results) results=$2; shift 2 ;;
            --limit) limit=$2; shift 2 ;;
            --) shift; break ;;
            *) files+=("$1"); shift ;;
        esac
    done
    [ $# -gt 0 ] || { echo "guest-run: no command given" >&2; return 2; }
    guest_release_known "$release" || return 2
    local file
    for file in "${files[@]}"; do
        case $file in
            /* | ../* | */../* | ..) echo "guest-run: $file: give a path inside the current folder" >&2; return 2 ;;
        esac
        [ -e "$file" ] || { echo "guest-run: $file: no such file" >&2; return 2; }
    done

    ensure_guest_image "$release" || return 1
    local home run
    home=$(guest_home "$release")
    mkdir -p "$home/runs"
    run=$(mktemp -d "$home/runs/run.XXXXXX")
    guest_run_dir=$run
    mkdir -p "$run/share/in" "$run/share/.guest"
    [ ${#files[@]} -eq 0 ] || cp -a --parents "${files[@]}" "$run/share/in/"
    printf '%q ' "$@" >"$run/share/.guest/command"
    echo >>"$run/share/.guest/command"
    qemu-img create -q -f qcow2 -F raw -b "$home/image/disk.raw" "$run/overlay.qcow2" ||
        { rm -rf "$run"; echo "guest-run: qemu-img could not make the run's overlay" >&2; return 1; }

    local status=0
    guest_boot "$release" "$home/image" "$run/overlay.qcow2" qcow2 "$run/share" "$limit" || status=$?
    if [ -n "$results" ]; then
        mkdir -p "$results"
        cp -a "$run/share/results/." "$results/" 2>/dev/null || true
        cp "$run/share/console.log" "$results/console.log" 2>/dev/null || true
    fi
    rm -rf "$run"
    guest_run_dir=
    return "$status"
}
