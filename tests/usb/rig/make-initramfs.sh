#!/bin/sh
# Makes the guest's initramfs: static busybox, the modules that reach the
# host's root file system (virtio, 9p, overlay) and guest-init as /init.
#   make-initramfs.sh <unpacked kernel package> <output file>
set -eu
kernel="$1"
output="$2"
rig="$(cd "$(dirname "$0")" && pwd)"
version="$(ls "$kernel/lib/modules")"
staging="$(mktemp -d)"
trap 'rm -rf "$staging"' EXIT
mkdir -p "$staging/bin" "$staging/modules" "$staging/proc" "$staging/sys" "$staging/dev"
cp /bin/busybox "$staging/bin/busybox"
cp "$rig/guest-init" "$staging/init"
# Each module once, after what it needs.
for wanted in virtio_pci 9pnet_virtio 9p overlay; do
    modprobe -d "$kernel" -S "$version" --show-depends "$wanted" | awk '$1 == "insmod" { print $2 }'
done | awk '!seen[$0]++' | while read -r path; do
    cp "$path" "$staging/modules/"
    basename "$path" >> "$staging/modules.list"
done
(cd "$staging" && find . | cpio -o -H newc --quiet) | gzip -1 > "$output.tmp"
mv "$output.tmp" "$output"
