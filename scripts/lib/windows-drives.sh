# Sourced: the Windows stage in one place. The drives that run the exe under Wine and the files
# each needs, the one time budget their waits come from, and whether this machine drives the
# exe itself or in the emulator's guest. Defines variables and functions only.
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
source "$(dirname "${BASH_SOURCE[0]}")/ia32.sh"

# Each drive, a script in scripts/windows/, and the files of the Windows build it runs,
# relative to the build folder (build-win32/ for the shipped exe): the tool first, then what
# drives it. The local way and the guest's both run this list through scripts/windows/drives.
windows_drive_table=(
    "e2e src/app/vistaro.exe tests/windows/vistaro_driver.exe"
    "sync-check src/app/vistaro.exe tests/windows/vistaro_write_once.exe"
    "cli-check src/cli/vistaro-cli.exe tests/windows/vistaro_cli_check.exe"
)

# The budget, in seconds. Each wait is the slowest run measured where the exe is driven slowest,
# in the emulator's guest under TCG on a two-core machine busy with other work, times two, and
# never under 30 s: the figure measured follows each one. Every bound below is a sum of these,
# so an inner wait always fires first, with a message that names what it waited for.
windows_wait_display=30     # Xvfb gives its display number (3)
windows_wait_server=30      # the Wine server opens its socket, or ends after --kill (1)
windows_wait_e2e=700        # one of e2e's two runs of the driver (352: 264 before the wide
                            # drops, times the 1.33 their driver's runs took here beside the
                            # driver's before them)
windows_wait_sync=200       # sync-check's run under the relay trace (96)
windows_wait_cli=140        # cli-check's run of its checker (70)
windows_wait_prefix=350     # wineboot making a new Wine prefix (171)
windows_wait_boot=60        # the guest's boot and power-off around its command (23)
windows_wait_build=300      # both MinGW builds from nothing, and the checks of the exes (150)
windows_wait_image_boot=900 # the image's one boot: the tests' locales and a new prefix (452)
windows_wait_image=1200     # the guest's image from a made chroot: packages, disk, boot (600)
# So the stage takes at most windows_stage_limit, 2930 s, once the image is made; scripts/test
# makes it in the background before.

# The names of the drives, in the order they run.
windows_drives() {
    local row
    for row in "${windows_drive_table[@]}"; do
        echo "${row%% *}"
    done
}

# windows_drive_files DRIVE BUILD: the files DRIVE needs, one a line, under the folder BUILD.
windows_drive_files() {
    local row words
    for row in "${windows_drive_table[@]}"; do
        read -ra words <<<"$row"
        [ "${words[0]}" = "$1" ] || continue
        printf "$2/%s\n" "${words[@]:1}"
        return 0
    done
    echo "windows: no drive named $1" >&2
    return 1
}

# windows_all_drive_files BUILD: every file of every drive under BUILD, each once.
windows_all_drive_files() {
    local drive
    for drive in $(windows_drives); do
        windows_drive_files "$drive" "$1"
    done | awk '!seen[$0]++'
}

# A drive's session around its runs: the display, and the server's start and end.
windows_session_limit() {
    echo $((windows_wait_display + 2 * windows_wait_server))
}

# windows_drive_limit DRIVE: the most DRIVE may take, its session and its runs.
windows_drive_limit() {
    local runs
    case $1 in
        e2e) runs=$((2 * windows_wait_e2e)) ;;
        sync-check) runs=$windows_wait_sync ;;
        cli-check) runs=$windows_wait_cli ;;
        *) echo "windows: no budget for a drive named $1" >&2; return 1 ;;
    esac
    echo $((runs + $(windows_session_limit)))
}

# The most making a Wine prefix may take, in a session: wineboot, two registry settings, and the
# server ended and started again in between.
windows_prefix_limit() {
    echo $((windows_wait_prefix + 4 * windows_wait_server + $(windows_session_limit)))
}

# The most scripts/windows/drives may take: the prefix where there is none, then every drive.
windows_drives_limit() {
    local total drive
    total=$(windows_prefix_limit)
    for drive in $(windows_drives); do
        total=$((total + $(windows_drive_limit "$drive")))
    done
    echo "$total"
}

# The most the stage may take once the guest's image is made: the builds and their checks,
# then the drives, in the guest with its boot and power-off.
windows_stage_limit() {
    echo $((windows_wait_build + windows_wait_boot + $(windows_drives_limit)))
}

# choose_windows_way: sets and exports windows_way, "here" where this kernel runs 32-bit code
# and this release's archive has 32-bit Wine, else "guest", and windows_way_reason, which says
# why. A way already chosen (exported by scripts/test, which asks once, before anything runs in
# the background) is kept. Asking the archive runs apt-get: only in the foreground.
choose_windows_way() {
    if [ -n "${windows_way:-}" ]; then
        export windows_way windows_way_reason
        return 0
    fi
    if ! kernel_runs_32bit; then
        windows_way=guest
        windows_way_reason="this kernel runs no 32-bit code (a 32-bit program does not start)"
    elif ! wine32_available; then
        windows_way=guest
        windows_way_reason="this kernel runs 32-bit code, but this release's archive has no wine32:i386"
    else
        windows_way=here
        windows_way_reason="this kernel runs 32-bit code and this release has wine32:i386"
    fi
    export windows_way windows_way_reason
}
