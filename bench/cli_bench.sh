#!/usr/bin/env bash
# cli_bench.sh BUILD_DIR [FILES [RUNS]]: times vistaro-cli show and set over FILES parameter
# files (10,000 by default) against cli_floor, the least a program must do per file, RUNS times
# each (3 by default) alternating, and counts the system calls of each under strace. Prints the
# median time and the calls per file and the ratios. Measures only. The files go under BENCH_DIR
# (default /tmp); the file system's type is printed.
set -euo pipefail
build=$1
count=${2:-10000}
runs=${3:-3}
cli="$build/src/cli/vistaro-cli"
floor="$build/bench/cli_floor"
dir=$(mktemp -d -p "${BENCH_DIR:-/tmp}" vistaro-cli-bench-XXXXXX)
trap 'rm -rf "$dir"' EXIT

python3 - "$dir" "$count" <<'PY'
import os, struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
data = bytearray(b"\xAA" * 1200)
data[950:958] = struct.pack("<II", 0x3FC90FDB, 0x3F490FDB)
data[359:371] = b"my_pano.bmp\0"
data[830:834] = struct.pack("<f", 180.0)
data[842:846] = struct.pack("<f", 0.25)
for i in range(count):
    with open(os.path.join(folder, f"p{i:05d}.wlp"), "wb") as f:
        f.write(data)
PY
echo "$count files of 1200 bytes in $dir, file system: $(df --output=fstype "$dir" | tail -n 1)"

# Nanoseconds of one run, output to /dev/null.
run_ns() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

# The median of the runs, which alternate with the other program's.
median() { printf '%s\n' "$@" | sort -n | sed -n "$(($# / 2 + 1))p"; }

# System calls of one run, from strace's summary.
calls() {
    strace -c -o "$dir/strace.txt" "$@" >/dev/null
    awk '$NF == "total" { print $(NF - 2) }' "$dir/strace.txt"
}

files=("$dir"/*.wlp)
declare -A ns
for what in show set; do
    cli_runs=() floor_runs=()
    for _ in $(seq "$runs"); do
        if [ "$what" = show ]; then
            cli_runs+=("$(run_ns "$cli" show "${files[@]}")")
        else
            cli_runs+=("$(run_ns "$cli" set --quiet --sun-position 45 "${files[@]}")")
        fi
        floor_runs+=("$(run_ns "$floor" "$what" "${files[@]}")")
    done
    ns[$what-cli]=$(median "${cli_runs[@]}")
    ns[$what-floor]=$(median "${floor_runs[@]}")
done
show_calls=$(calls "$cli" show "${files[@]}")
show_floor_calls=$(calls "$floor" show "${files[@]}")
set_calls=$(calls "$cli" set --quiet --sun-position 45 "${files[@]}")
set_floor_calls=$(calls "$floor" set "${files[@]}")

awk -v n="$count" -v sc="${ns[show-cli]}" -v sf="${ns[show-floor]}" -v tc="${ns[set-cli]}" \
    -v tf="${ns[set-floor]}" -v scc="$show_calls" -v sfc="$show_floor_calls" \
    -v tcc="$set_calls" -v tfc="$set_floor_calls" 'BEGIN {
    printf "%-28s %12s %12s %12s %12s %8s\n", "", "us/file", "floor us", "calls/file", "floor", "ratio"
    printf "%-28s %12.1f %12.1f %12.2f %12.2f %7.2fx\n", "show", sc / n / 1000, sf / n / 1000,
        scc / n, sfc / n, sc / sf
    printf "%-28s %12.1f %12.1f %12.2f %12.2f %7.2fx\n", "set --sun-position (synced)",
        tc / n / 1000, tf / n / 1000, tcc / n, tfc / n, tc / tf
}'
