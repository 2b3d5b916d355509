# Sourced by the scripts: the user locales the tool is tried under, compiled into a private
# folder with localedef, so nothing system-wide changes and no root is needed for them.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"

# The locales of the checks: comma decimals, Turkish case rules, right to left, a multibyte
# Asian locale and a character set that is not UTF-8.
vistaro_test_locales=(C.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 tr_TR.UTF-8 he_IL.UTF-8 ja_JP.UTF-8
                      en_US.ISO-8859-1)

# Compiles every locale of vistaro_test_locales that is missing into DIR (default:
# build-locales/ in the tree) and exports LOCPATH=DIR. localedef may exit 1 on warnings
# although it wrote the locale, so each result is tested by loading it, not by the exit code.
ensure_private_locales() {
    local dir=${1:-$(repo_root)/build-locales}
    mkdir -p "$dir"
    local name source charset
    for name in "${vistaro_test_locales[@]}"; do
        source=${name%%.*}
        charset=${name#*.}
        if [ ! -d "$dir/$name" ]; then
            localedef -i "$source" -f "$charset" "$dir/$name" >/dev/null 2>&1 || true
        fi
        if [ "$(LOCPATH=$dir LC_ALL=$name locale charmap 2>/dev/null)" != "$charset" ]; then
            echo "Could not compile the locale $name into $dir" >&2
            return 1
        fi
    done
    export LOCPATH=$dir
}
