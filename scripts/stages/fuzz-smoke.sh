#!/usr/bin/env bash
# A short run of each fuzz target (60 s by default, or the seconds given), from the seed
# corpus into a throwaway one. Fails on any crash, sanitizer report or broken invariant. A
# target fuzzes on one core, so as many run side by side as there are cores, each its full time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:-60}
source "$root/scripts/lib/fuzz-build.sh"
build_fuzz_targets

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
targets=("${fuzz_targets[@]}")
while [ ${#targets[@]} -gt 0 ]; do
    batch=("${targets[@]:0:$(nproc)}")
    targets=("${targets[@]:${#batch[@]}}")
    pids=()
    for target in "${batch[@]}"; do
        fuzz_run "$target" "$seconds" "$scratch/$target" >"$scratch/$target.out" 2>&1 &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        wait "${pids[$i]}" || failed=1
        cat "$scratch/${batch[$i]}.out"
    done
done
exit "$failed"
