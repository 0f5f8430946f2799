#!/bin/sh
# The rig's guest after its initramfs: the handset gadget on the dummy USB
# controller, the host side's HID drivers, udev for Wine's HID bus, then the
# test cases that the host listed, each through run-case.sh. Powers off at
# the end whatever happens.
#   guest-main.sh <result folder>   (reads <result folder>/rig.env)
out="$1"
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
# /tmp stays the overlay's (writable in the guest's memory): a tmpfs there
# would hide the project when its folder is under the host's /tmp. The
# cases' own layers need a tmpfs (an overlay cannot be the upper layer of
# another): /run/rig.
mkdir -p /run/rig
mount -t tmpfs tmpfs /run/rig
mkdir -p /run/udev
power_off() {
    sync
    echo o > /proc/sysrq-trigger
    sleep 600
}
trap power_off EXIT

. "$out/rig.env"
rig="$(cd "$(dirname "$0")" && pwd)"
log="$out/guest.log"
echo "guest: $(uname -r), $(nproc) processors, $(awk '/MemTotal/ { print $2 }' /proc/meminfo) kB" > "$log"

set -e
version="$(uname -r)"
for module in configfs libcomposite dummy_hcd usb_f_hid usbhid hid_generic; do
    modprobe -d "$RIG_KERNEL" "$module"
done
mount -t configfs none /sys/kernel/config
# udevd refuses to start in what it takes for a chroot (the root here is an
# overlay set up by the initramfs).
SYSTEMD_IGNORE_CHROOT=1 /lib/systemd/systemd-udevd --daemon >>"$log" 2>&1
udevadm trigger
udevadm settle --timeout=60
"$rig/make-gadget.sh" "$RIG_GADGET"
# Loopback for the cases whose programs talk over it (baresip and its control).
ip link set lo up
set +e
echo "guest: ready" >> "$log"

if [ "${RIG_SHELL:-0}" = 1 ]; then
    echo "rig guest shell: the gadget is at $RIG_GADGET (unbound); exit powers off"
    setsid sh -c 'exec sh </dev/ttyS0 >/dev/ttyS0 2>&1'
    exit 0
fi
if [ -n "${RIG_RUN:-}" ]; then
    "$RIG_RUN" "$out" > "$out/run.txt" 2>&1
    exit 0
fi
for case in $RIG_CASES; do
    "$rig/run-case.sh" "$out" "$case"
done
echo "guest: done" >> "$log"
