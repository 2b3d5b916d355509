# Sourced: the source tree as committed plus what is new, without build folders or results.
# Defines functions only.

# copy_source_tree ROOT TARGET: copies the tree at ROOT into the folder TARGET.
copy_source_tree() {
    local root=$1 target=$2
    mkdir -p "$target"
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$root" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do
                [ -e "$file" ] && printf '%s\0' "$file"
            done | tar --null -T - -cf -) | tar -xf - -C "$target"
    else
        tar -C "$root" --exclude='./build*' --exclude=./dist --exclude=./.cache -cf - . |
            tar -xf - -C "$target"
    fi
}
