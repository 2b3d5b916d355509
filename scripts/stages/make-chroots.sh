#!/usr/bin/env bash
# Makes what the later stages boot or enter, once, and keeps it: the minbase chroots of the
# release checks (build-releases/RELEASE/base) and, where this kernel runs no 32-bit code, the
# emulator's image for the Windows stage (build-guest/image). Mostly waiting for the archive,
# so scripts/test runs it in the background while the tests run. Needs root and the archive.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/ia32.sh"
source "$root/scripts/lib/guest.sh"

ensure_release_bases bookworm trixie testing

if ! kernel_runs_32bit; then
    trap stop_guest EXIT
    trap 'exit 143' TERM INT
    ensure_guest_image
fi
