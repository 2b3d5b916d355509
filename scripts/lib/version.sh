# Sourced by the scripts: the one version, read from project(VERSION) in the top CMakeLists.txt.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"

# Prints the project's version, or fails when CMakeLists.txt names none.
project_version() {
    sed -n 's/^project(vistaro VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$(repo_root)/CMakeLists.txt" | grep .
}
