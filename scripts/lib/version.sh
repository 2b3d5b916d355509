# Sourced by the scripts: the one version, read from project(VERSION) in the top CMakeLists.txt.

# Prints the project's version, or fails when CMakeLists.txt names none.
project_version() {
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    sed -n 's/^project(vistaro VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$root/CMakeLists.txt" | grep .
}
