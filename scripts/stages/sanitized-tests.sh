#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/
# and runs the whole test suite there; any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/sanitizer-options.sh"
source "$root/scripts/lib/cmake-build.sh"

ensure_packages "${linux_build_packages[@]}" "${desktop_check_packages[@]}" "${locale_packages[@]}"

build="$root/build-sanitize"
use_sanitizer_options
configure_and_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVISTARO_SANITIZE=ON
(cd "$build" && ctest --output-on-failure --no-tests=error --parallel "$(nproc)")

# A full run of the real tool on an X display, every box answered, under the same sanitizers:
# LeakSanitizer checks it at exit. On X11, libxkbcommon-x11 strndup()s strings that are not
# NUL-terminated within their buffer, which the strict string check would take for an overflow.
ASAN_OPTIONS=${ASAN_OPTIONS/strict_string_checks=1/strict_string_checks=0} \
    "$root/scripts/stages/x11-tool-checks.sh" "$build" tests/desktop/full_run.py tests/desktop/drop_check.py
