#!/bin/sh
# Unpacks Debian's own kernel package (not installed) for the rig's guest:
#   fetch-kernel.sh <folder>
# leaves <folder>/boot/vmlinuz-<version> and <folder>/lib/modules/<version>
# with its module index. Does nothing when the folder is already complete.
set -eu
folder="$1"
if [ -f "$folder/.complete" ]; then
    exit 0
fi
kernel_package() {
    apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ { print $2; exit }'
}
package="$(kernel_package)"
if [ -z "$package" ]; then
    # A machine whose package lists were never read (a fresh container).
    apt-get update >/dev/null
    package="$(kernel_package)"
fi
if [ -z "$package" ]; then
    echo "fetch-kernel: no kernel package behind linux-image-amd64 (apt-get update first)" >&2
    exit 1
fi
rm -rf "$folder"
mkdir -p "$folder/package"
# apt's own download user cannot write into a root-owned folder: download
# where it can, then move the file.
download="$(mktemp -d)"
chmod 777 "$download"
(cd "$download" && apt-get download "$package" >/dev/null)
mv "$download"/*.deb "$folder/package/"
rmdir "$download"
dpkg -x "$folder"/package/*.deb "$folder"
version="$(ls "$folder/lib/modules")"
depmod -b "$folder" "$version"
touch "$folder/.complete"
