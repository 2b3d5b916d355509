#!/usr/bin/env bash
# Makes what the later stages boot or enter, once, and keeps it: the minbase chroots of the
# release checks (build-releases/RELEASE/base) and, where the Windows stage drives the exe in
# the emulator's guest, the guest's image (build-guest/bookworm/image). Mostly waiting for the
# archive, so scripts/test runs it in the background while the tests run, having chosen the
# Windows stage's way first (choose_windows_way asks apt, which runs one at a time). Needs root
# and the archive.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/lib/release-chroot.sh"
source "$root/scripts/lib/guest.sh"

ensure_release_bases bookworm trixie testing

choose_windows_way
if [ "$windows_way" = guest ]; then
    echo "make-chroots: $windows_way_reason: making the guest's image"
    timeout "$windows_wait_image" "$root/scripts/windows/guest-run" --make-image || {
        status=$?
        [ "$status" -ne 124 ] ||
            echo "make-chroots: the guest's image was not made within $windows_wait_image s" >&2
        exit "$status"
    }
fi
