#!/usr/bin/env bash
# The second build of scripts/reproducible deb, inside a release's chroot, as root, with the
# source package vistaro_VERSION.dsc in /share: built again with DEB_BUILD_OPTIONS=nocheck and
# the nocheck profile, and otherwise than release-chroot-steps.sh builds it: another user and
# folder, the clock days ahead (faketime) and another time zone, locale, umask, host name and
# number of jobs, and the files listed in shuffled order (disorderfs). Leaves the .deb and its
# .buildinfo in /share. Usage: rebuild-chroot-steps.sh VERSION JOBS
set -euo pipefail
version=$1 jobs=$2
dsc="/share/vistaro_$version.dsc"
export DEBIAN_FRONTEND=noninteractive

apt-get update -q || { echo "apt-get update failed: the archive cannot be reached"; exit 1; }
apt-get build-dep -y -q --build-profiles nocheck "$dsc" >/share/build-depends.log 2>&1 ||
    { tail -n 30 /share/build-depends.log; exit 1; }
# Outside the build dependencies, so no .buildinfo names them: the tools of the variations,
# and the Turkish locale (its case rules break code that folds case by the locale).
apt-get install -y -q faketime disorderfs locales >/share/variations.log 2>&1 ||
    { tail -n 30 /share/variations.log; exit 1; }
localedef -i tr_TR -f UTF-8 tr_TR.UTF-8

user=vistaro-again
useradd --create-home --uid 2001 "$user"
chown -R "$user" /share
under="/home/$user/elsewhere/deeper"
runuser -u "$user" -- mkdir -p "$under/files" "$under/shuffled"
runuser -u "$user" -- dpkg-source -x "$dsc" "$under/files/vistaro-$version" \
    >/share/dpkg-source.log 2>&1 || { cat /share/dpkg-source.log; exit 1; }
disorderfs --multi-user=yes --shuffle-dirents=yes "$under/files" "$under/shuffled" >/dev/null
stamp=$(dpkg-parsechangelog -l "$under/files/vistaro-$version/debian/changelog" -S Timestamp)
now=$(date +%s)
days=398
[ "$stamp" -le "$now" ] || days=$((days + (stamp - now) / 86400 + 1))
echo "second build: user $user (2001), folder $under/shuffled/vistaro-$version," \
     "clock $days days ahead (faketime), time zone UTC-14, locale tr_TR.UTF-8, umask 0002," \
     "host name vistaro-again, $jobs jobs, file order shuffled (disorderfs)," \
     "DEB_BUILD_OPTIONS=nocheck and the nocheck profile"
status=0
unshare --uts bash -c '
    hostname vistaro-again
    cd "$1" && exec runuser -u "$2" -- env -i PATH="$PATH" HOME="/home/$2" USER="$2" LOGNAME="$2" \
        TZ=UTC-14 LC_ALL=tr_TR.UTF-8 DEB_BUILD_OPTIONS="nocheck parallel=$3" \
        faketime -f "+$4d" bash -c "umask 0002 && dpkg-buildpackage -us -uc -b -Pnocheck"
' bash "$under/shuffled/vistaro-$version" "$user" "$jobs" "$days" \
    >/share/dpkg-buildpackage.log 2>&1 || status=$?
if [ "$status" -eq 0 ]; then
    cp "$under/files/vistaro_${version}_amd64".{deb,buildinfo} /share/
else
    tail -n 80 /share/dpkg-buildpackage.log
fi
fusermount -u "$under/shuffled" || true
exit "$status"
