# Sourced: what the Windows zip is built with. Its README.txt names these, so that anyone can
# build it again with the same tools and compare. Defines variables and functions only.

# The packages whose versions decide the zip's bytes: the MinGW-w64 C++ compiler, binutils
# and runtime of the 32-bit exes, and zip.
windows_zip_tools=(g++-mingw-w64-i686-win32 binutils-mingw-w64-i686 mingw-w64-i686-dev zip)

# fill_in_build_facts FILE VERSION: prints FILE with its @...@ words filled in: the version,
# this machine's Debian release (@DEBIAN@ "Debian GNU/Linux 12 (bookworm)", @CODENAME@) and the
# version of each tool (@GXX@, @BINUTILS@, @RUNTIME@, @ZIP@).
fill_in_build_facts() {
    local file=$1 version=$2 name codename tool versions=()
    name=$(. /etc/os-release && echo "$PRETTY_NAME")
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    for tool in "${windows_zip_tools[@]}"; do
        versions+=("$(dpkg-query -W -f='${Version}' "$tool")") || return 1
        [ -n "${versions[-1]}" ] || { echo "windows-zip: $tool is not installed" >&2; return 1; }
    done
    sed -e "s|@VERSION@|$version|g" -e "s|@DEBIAN@|$name|g" -e "s|@CODENAME@|$codename|g" \
        -e "s|@GXX@|${versions[0]}|g" -e "s|@BINUTILS@|${versions[1]}|g" \
        -e "s|@RUNTIME@|${versions[2]}|g" -e "s|@ZIP@|${versions[3]}|g" "$file"
}
