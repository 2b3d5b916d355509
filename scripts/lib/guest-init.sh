#!/bin/bash
# The first process of the emulator's guest (its init): mounts what a command needs, copies in
# the files the host shared, runs the one command the host left there with the time it was
# given, writes its exit status beside it, and powers the machine off. The shared folder is
# the only way in or out: the guest's own disk is thrown away after each run.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
export HOME=/root LANG=C.UTF-8 TERM=dumb

# Where the image keeps what is made once: the Wine prefix and the compiled locales.
export VISTARO_WINEPREFIX=/var/lib/vistaro/wineprefix
export VISTARO_LOCALES=/var/lib/vistaro/locales
export VISTARO_RESULTS=/share/results

power_off() {
    kill -KILL -1 2>/dev/null
    sync
    mount -o remount,ro / 2>/dev/null
    echo o >/proc/sysrq-trigger
    sleep 60
}

# The initrd hands over /proc, /sys and /dev already mounted.
mountpoint -q /proc || mount -t proc proc /proc
mountpoint -q /sys || mount -t sysfs sys /sys
mountpoint -q /dev || mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs -o mode=1777 shm /dev/shm
mount -t tmpfs -o mode=1777 tmp /tmp
mount -t tmpfs -o mode=755 run /run
hostname vistaro-guest

modprobe 9pnet_virtio
mkdir -p /share
if ! mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144 vistaro /share; then
    echo "guest: the shared folder did not mount" >/dev/console
    power_off
fi

guest=/share/.guest
mkdir -p /work "$VISTARO_RESULTS"
cp -a /share/in/. /work/
cd /work
limit=$(cat "$guest/limit")
status=0
timeout --kill-after=30 "$limit" bash "$guest/command" </dev/null >"$guest/output.log" 2>&1 || status=$?
[ "$status" -ne 124 ] || echo "guest: the command did not end within $limit s" >>"$guest/output.log"
echo "$status" >"$guest/status.partial"
mv "$guest/status.partial" "$guest/status"
power_off
