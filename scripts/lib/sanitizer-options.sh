# Sourced by the sanitizer and fuzz scripts: every sanitizer report stops the program with a
# failure. LeakSanitizer ignores only the third-party leaks listed in lsan.supp, matched by
# function: the slow unwinder follows stacks through libraries built without frame pointers.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"

# use_sanitizer_options: exports those settings for every program started after it.
use_sanitizer_options() {
    export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:fast_unwind_on_malloc=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    LSAN_OPTIONS=suppressions=$(repo_root)/tests/reliability/lsan.supp:print_suppressions=0
    export LSAN_OPTIONS
}

# use_fuzzing_sanitizer_options: the same reports, with allocation stacks unwound by frame
# pointers. Unwinding every allocation of Qt through the unwind tables cost most of a fuzz
# run's time; the leak suppressions then match by library instead of by function.
use_fuzzing_sanitizer_options() {
    use_sanitizer_options
    ASAN_OPTIONS=${ASAN_OPTIONS/fast_unwind_on_malloc=0/fast_unwind_on_malloc=1}
    LSAN_OPTIONS=suppressions=$(repo_root)/fuzz/lsan.supp:print_suppressions=0
}
