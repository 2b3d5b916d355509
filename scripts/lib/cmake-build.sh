# Sourced by the scripts: the one way they configure the tree with CMake and build it.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"

# configure_and_build [--quiet] BUILD_DIR [CONFIGURE_OPTION...] [-- BUILD_OPTION...]: configures
# the repository into BUILD_DIR with the options given (-D settings, a toolchain file), then
# builds there on every core; options after "--" go to the build (--target NAME...). --quiet
# keeps the configure step's report off standard output; its errors still show. Compilers come
# from CC and CXX, as cmake reads them.
configure_and_build() {
    local quiet=0
    if [ "${1:-}" = --quiet ]; then
        quiet=1
        shift
    fi
    local build=$1
    shift
    local configure=() make=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        configure+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    make=("$@")
    if [ "$quiet" = 1 ]; then
        cmake -S "$(repo_root)" -B "$build" "${configure[@]}" >/dev/null || return 1
    else
        cmake -S "$(repo_root)" -B "$build" "${configure[@]}" || return 1
    fi
    cmake --build "$build" --parallel "$(nproc)" "${make[@]}"
}
