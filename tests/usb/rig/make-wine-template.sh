#!/bin/sh
# Makes the Wine prefix that every rig case starts from (each case lays its
# own writable layer over it in the guest, so none sees another's changes):
#   make-wine-template.sh <prefix folder>
# Besides scripts/wine.sh's set-up: Wine's HID bus reads hidraw devices only
# through its udev backend, which does not start while the SDL backend is
# enabled and the SDL library is missing, as on these machines.
set -eu
prefix="$1"
root="$(cd "$(dirname "$0")/../../.." && pwd)"
if [ -f "$prefix/.corvane-rig" ]; then
    exit 0
fi
"$root/scripts/wine.sh" "$prefix" reg add 'HKLM\System\CurrentControlSet\Services\winebus' \
    /v 'Enable SDL' /t REG_DWORD /d 0 /f >/dev/null
"$root/scripts/wine.sh" "$prefix" --wait
touch "$prefix/.corvane-rig"
