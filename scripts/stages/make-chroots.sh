#!/usr/bin/env bash
# Makes what the later stages boot or enter, once, and keeps it: the minbase chroots of the
# release checks (build-releases/RELEASE/base) and, where this kernel runs no 32-bit code, the
# emulator's image for the Windows stage (build-guest/image). Mostly waiting for the archive,
# so scripts/test runs it in the background while the tests run. Needs root and the archive.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/ia32.sh"
source "$root/scripts/lib/guest.sh"

releases=(bookworm trixie testing)
pids=()
for release in "${releases[@]}"; do
    ensure_release_base "$release" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || { echo "make-chroots: a chroot could not be made (no root or no archive?)" >&2; exit 1; }
done

if ! kernel_runs_32bit; then
    trap stop_guest EXIT
    trap 'exit 143' TERM INT
    ensure_guest_image
fi
