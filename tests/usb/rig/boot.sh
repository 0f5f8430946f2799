#!/bin/sh
# Boots the rig's guest and waits until it powers off:
#   boot.sh <kernel folder> <initramfs> <result folder> <guest script> <limit s>
# The host's root file system is shared read-only (the guest lays a tmpfs
# over it), the result folder read-write at its own path. The guest's
# console goes to <result folder>/console.log. KVM when a short probe shows
# that a guest boots with it, else software emulation. Exit status: 0 when
# the guest powered off by itself within the limit, 124 when it did not.
set -eu
kernel="$1"
initramfs="$2"
out="$3"
main="$4"
limit="$5"
version="$(ls "$kernel/lib/modules")"
vmlinuz="$kernel/boot/vmlinuz-$version"

run_guest() {
    accel="$1"
    guest_main="$2"
    guest_limit="$3"
    console="$4"
    serial="file:$console"
    [ "${RIG_SHELL:-0}" = 1 ] && serial=stdio
    timeout --foreground -k 5 "$guest_limit" qemu-system-x86_64 \
        -accel "$accel" -cpu "$cpu" -smp 2 -m 6144 \
        -display none -monitor none -serial "$serial" -no-reboot \
        -kernel "$vmlinuz" -initrd "$initramfs" \
        -append "console=ttyS0 panic=-1 quiet loglevel=4 corvane.out=$out corvane.main=$guest_main" \
        -virtfs "local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap" \
        -virtfs "local,path=$out,mount_tag=out,security_model=none,multidevs=remap" \
        2>"$console.qemu"
}

# KVM under nested virtualisation may hang early in boot: it must reach the
# guest script and power off within a short bound to be used.
# Under software emulation Wine's processes die at their first instruction
# with the emulator's fullest processor model; its plain 64-bit one works.
accel=tcg
cpu=qemu64
if [ -w /dev/kvm ]; then
    cpu=host
    rm -f "$out/kvm-probe"
    if run_guest kvm "$(dirname "$0")/kvm-probe.sh" 30 "$out/kvm-probe.log" && [ -f "$out/kvm-probe" ]; then
        accel=kvm
    else
        cpu=qemu64
    fi
fi
echo "$accel" > "$out/accelerator"
status=0
run_guest "$accel" "$main" "$limit" "$out/console.log" || status=$?
exit "$status"
