#!/usr/bin/env bash
# Builds the .deb and the Windows zip with scripts/package and checks what users get: lintian,
# the .deb's files, its desktop entry and metainfo, the zip's contents, sums and exe, and that a
# second build of the exes and the zip gives the same bytes. Run after
# scripts/windows/test, which drives that exe end to end. package-checks.sh --deb FILE checks
# FILE, a .deb of this tree built already, instead of building one (scripts/package --deb).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/version.sh"
failures=0

fail() {
    echo "package-checks: $*" >&2
    failures=$((failures + 1))
}

# It also refuses to build when debian/changelog's version is not project(VERSION).
"$root/scripts/package" "$@"

version=$(project_version)
deb=$(ls "$root"/dist/vistaro_"$version"*_*.deb)
zip="$root/dist/vistaro-$version-win32.zip"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

lintian --fail-on error,warning "$deb" || fail "lintian complains about $deb"

expected_files='./usr/bin/vistaro
./usr/bin/vistaro-cli
./usr/share/applications/vistaro.desktop
./usr/share/doc/vistaro/changelog.gz
./usr/share/doc/vistaro/copyright
./usr/share/icons/hicolor/128x128/apps/vistaro.png
./usr/share/icons/hicolor/256x256/apps/vistaro.png
./usr/share/icons/hicolor/32x32/apps/vistaro.png
./usr/share/icons/hicolor/48x48/apps/vistaro.png
./usr/share/icons/hicolor/64x64/apps/vistaro.png
./usr/share/man/man1/vistaro-cli.1.gz
./usr/share/man/man1/vistaro.1.gz
./usr/share/metainfo/example.c_seed_0adbc19d.vistaro.metainfo.xml'
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$files" = "$expected_files" ] ||
    fail "the .deb's files differ from the expected list:$(diff <(echo "$expected_files") <(echo "$files") | sed -n 's/^[<>]/\n&/p' | tr -d '\n')"

dpkg-deb -x "$deb" "$scratch/deb"
for size in 32 48 64 128 256; do
    icon="$scratch/deb/usr/share/icons/hicolor/${size}x$size/apps/vistaro.png"
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "icon $size: $(file -b "$icon")"
done
desktop="$scratch/deb/usr/share/applications/vistaro.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] ||
    fail "desktop-file-validate: ${report:-failed}"
# Files reach the tool by drop only: the entry takes no file arguments and claims no types.
! grep -Eq '^(Exec=.*%[fFuU]|MimeType=)' "$desktop" || fail "the desktop entry takes files"
metainfo="$scratch/deb/usr/share/metainfo/example.c_seed_0adbc19d.vistaro.metainfo.xml"
# The whole installed tree, as lintian checks it: no error and no warning. Its report indents
# each finding; a tree where it finds no metadata at all is "successful" too.
appstream_status=0
report=$(appstreamcli validate-tree --no-net --no-color "$scratch/deb" 2>&1) || appstream_status=$?
if [ "$appstream_status" -ne 0 ] || grep -Eq '^ *[EW]: |dir-no-metadata-found' <<<"$report" ||
        ! grep -q 'Validation was successful' <<<"$report"; then
    fail "appstreamcli validate-tree (exit status $appstream_status): $report"
fi
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo does not name version $version"

unzip -q "$zip" -d "$scratch/zip"
entries=$(unzip -Z1 "$zip" | tr '\n' ' ')
[ "$entries" = "vistaro.exe vistaro-cli.exe README.txt LICENSE.txt SHA256SUMS " ] ||
    fail "the zip holds: $entries"
for text in README.txt LICENSE.txt; do
    ! grep -q $'[^\r]$\|^$' "$scratch/zip/$text" || fail "$text has lines without CR LF"
done
# What a user runs on the unzipped folder; sha256sum's own format, with LF line ends.
sums=$(cd "$scratch/zip" && sha256sum -c --strict SHA256SUMS 2>&1) || fail "sha256sum -c: $sums"
[ "$(wc -l <"$scratch/zip/SHA256SUMS")" = 4 ] && ! grep -q $'\r' "$scratch/zip/SHA256SUMS" ||
    fail "SHA256SUMS is not four lines with LF ends: $(od -c "$scratch/zip/SHA256SUMS" | head -n 3)"
# README.txt names what it was built with, every word filled in; the docs name the same where
# they describe this very release.
! grep -n '@[A-Z]*@' "$scratch/zip/README.txt" || fail "README.txt has words not filled in (above)"
built_on=$(sed -n 's/^Version .* was built on \(.*\) with these of its packages:\r$/\1/p' \
    "$scratch/zip/README.txt")
documented=$(sed -n 's/^The zips of the releases are built on \(.*\), with:$/\1/p' \
    "$root/docs/windows.md")
tools=$(tr -d '\r' <"$scratch/zip/README.txt" |
    awk '/with these of its packages:$/ { on = 1; next }
         on && /^    [^ ]/ { print $1, $2; seen = 1; next }
         seen { exit }')
[ "$(wc -l <<<"$tools")" = 4 ] || fail "README.txt does not name the four tools it was built with"
if [ "$built_on" = "$documented" ]; then
    while read -r tool tool_version; do
        grep -qF "| \`$tool\` | $tool_version |" "$root/docs/windows.md" ||
            fail "docs/windows.md does not name $tool $tool_version, which built the zip"
    done <<<"$tools"
fi
cmp -s <(tr -d '\r' <"$scratch/zip/LICENSE.txt") "$root/LICENSE" || fail "LICENSE.txt is not LICENSE"
exe="$scratch/zip/vistaro.exe"
# file 5.44 says "PE32 executable (GUI) Intel 80386", 5.46 "PE32 executable for MS Windows 4.00
# (GUI), Intel i386".
file -b "$exe" | grep -Eq '^PE32 executable .*\(GUI\),? Intel (80386|i386)' ||
    fail "vistaro.exe: $(file -b "$exe")"
"$root/scripts/windows/check-exe" "$exe" || fail "vistaro.exe in the zip fails check-exe"
cmp -s "$exe" "$root/build-win32/src/app/vistaro.exe" ||
    fail "the zip's vistaro.exe is not the one scripts/windows/test drove"
cli_exe="$scratch/zip/vistaro-cli.exe"
"$root/scripts/windows/check-exe" --cli "$cli_exe" || fail "vistaro-cli.exe in the zip fails check-exe"
cmp -s "$cli_exe" "$root/build-win32/src/cli/vistaro-cli.exe" ||
    fail "the zip's vistaro-cli.exe is not the one that was built"

# The same tree built again elsewhere, otherwise, gives the very same exes and zip.
"$root/scripts/windows/reproducible-check" "$zip" || fail "a second build of this tree differs (above)"

[ "$failures" -eq 0 ] && echo "package-checks: $(basename "$deb") and $(basename "$zip") are good"
