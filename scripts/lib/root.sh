# Sourced: where the repository is, found from this file's own place, so that it holds whoever
# sources the library (a script, ctest, a check in Python, a chroot) and from any directory.

# Prints the repository's root directory.
repo_root() {
    (cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
}
