#!/usr/bin/env bash
# peer_editors.sh OUT_DIR: the same five-field edit done the ways a user might pick instead of
# the tool, at 1 MiB, 1 GiB and 4 GiB (sparse past the first MiB): GHex and Okteta driven from
# outside with xdotool on the X display in $DISPLAY (no window manager), and `xxd -r` patching
# the fields in place. Each peer runs under `ulimit -v` (PEER_MEMORY_CAP_KB, default 4 GiB);
# a refusal or an out-of-memory is the result. Waits are capped (PEER_WAIT_S, default 120 s).
# Prints one line per run: peer, size, ms from start to the window showing the file, ms from
# Ctrl+S to the file's last change (mtime or size, then a second of quiet), peak RSS kB
# (VmHWM) and the result.
set -uo pipefail
out=$1
cap_kb=${PEER_MEMORY_CAP_KB:-4194304}
wait_s=${PEER_WAIT_S:-120}
now_ms() { date +%s%3N; }

# A file of the size with arbitrary bytes in its first MiB, sparse after that.
make_file() {
    head -c $((size < 1048576 ? size : 1048576)) /dev/urandom >"$1"
    truncate -s "$size" "$1"
}

# The five fields as xxd hex lines: sun position, sun elevation, name "S2.bmp", start position,
# sizing factor.
fields="000003b6: 0000f042
000003ba: 0000c842
00000167: 53322e626d7000
0000033e: 0000b442
0000034a: 0000c03f"

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo "-"; }

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
    local deadline=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

window_of() { xdotool search --name "$1" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_of "$1")" ]; }
alive() { kill -0 "$1" 2>/dev/null && [[ $(ps -o stat= -p "$1") != Z* ]]; }
shows_or_ends() { has_window "$1" || ! alive "$2"; }
stamp_of() { stat -c '%y %s' "$1"; }

# Waits up to $2 seconds for the file to change from stamp $3 and then stay unchanged for a
# second; prints the ms from $4 to its last change, or nothing when it never changed.
wait_for_save() {
    local file=$1 deadline=$(($(date +%s) + $2)) stamp=$3 last_change= current
    while [ "$(date +%s)" -lt "$deadline" ]; do
        current=$(stamp_of "$file")
        if [ "$current" != "$stamp" ]; then
            stamp=$current
            last_change=$(now_ms)
        elif [ -n "$last_change" ] && [ $(($(now_ms) - last_change)) -ge 1000 ]; then
            break
        fi
        sleep 0.05
    done
    [ -n "$last_change" ] && echo $((last_change - $4))
}

# GHex: the cursor is put on the first byte by a click and four bytes typed there (its
# jump-to-offset did not take keys sent this way), then Ctrl+S.
edit_ghex() {
    xdotool mousemove 131 67 click 1
    sleep 0.3
    xdotool type --delay 20 "0000f042"
}

# Okteta: for each field, Ctrl+G, the offset in hex, Enter, then the new bytes in hex.
edit_okteta() {
    xdotool mousemove 60 100 click 1
    sleep 0.3
    local line
    while read -r line; do
        xdotool key ctrl+g
        sleep 0.3
        xdotool key ctrl+a
        xdotool type --delay 20 "${line%%:*}"
        xdotool key Return
        sleep 0.3
        xdotool type --delay 20 "${line#*: }"
    done <<<"$fields"
}

run_editor() {
    local editor=$1 file=$2 name pid started open_ms save_ms peak result stamp
    name=$(basename "$file")
    started=$(now_ms)
    (ulimit -v "$cap_kb" && exec "$editor" "$file") >"$out/$editor-$size.log" 2>&1 &
    pid=$!
    if ! wait_for "$wait_s" shows_or_ends "$name" "$pid"; then
        result="no window within ${wait_s} s (cap)"
        open_ms=">$((wait_s * 1000))"
        save_ms="-"
    elif ! alive "$pid"; then
        wait "$pid"
        result="exited with $? before showing the file: $(grep -m1 -iE 'memory|alloc|error' \
            "$out/$editor-$size.log" | cut -c1-60)"
        open_ms="-"
        save_ms="-"
    else
        open_ms=$(($(now_ms) - started))
        sleep 1  # let it settle before typing
        "edit_$editor"
        stamp=$(stamp_of "$file")
        started=$(now_ms)
        xdotool key ctrl+s
        save_ms=$(wait_for_save "$file" "$wait_s" "$stamp" "$started")
        if [ -n "$save_ms" ]; then
            result="saved"
        elif alive "$pid"; then
            save_ms=">$((wait_s * 1000))"
            result="not saved within ${wait_s} s (cap)"
        else
            save_ms="-"
            result="died while saving"
        fi
    fi
    peak=$(peak_kb "$pid")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    printf '%-8s %6s %10s %10s %10s  %s\n' "$editor" "$label" "$open_ms" "$save_ms" "${peak:--}" \
        "$result"
}

run_xxd() {
    local file=$1 started save_ms peak
    printf '%s\n' "$fields" >"$out/fields.hex"
    started=$(now_ms)
    peak=$( (ulimit -v "$cap_kb" && /usr/bin/time -f '%M' xxd -r "$out/fields.hex" "$file") \
        2>&1 >/dev/null | tail -1)
    save_ms=$(($(now_ms) - started))
    printf '%-8s %6s %10s %10s %10s  %s\n' "xxd -r" "$label" "-" "$save_ms" "$peak" \
        "patched in place, size after: $(stat -c %s "$file")"
}

printf '%-8s %6s %10s %10s %10s  %s\n' peer size "open ms" "save ms" "peak kB" result
for size in $((1 << 20)) $((1 << 30)) $((4 << 30)); do
    case $size in
        $((1 << 20))) label=1MiB ;;
        $((1 << 30))) label=1GiB ;;
        *) label=4GiB ;;
    esac
    file="$out/peer-$label.bin"
    for peer in ghex okteta xxd; do
        make_file "$file"
        if [ "$peer" = xxd ]; then
            run_xxd "$file"
        else
            run_editor "$peer" "$file"
        fi
        rm -f "$file"
    done
done
