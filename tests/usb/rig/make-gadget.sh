#!/bin/sh
# Makes the handset as a USB gadget through configfs (not bound to a
# controller: binding is plugging it in):
#   make-gadget.sh <gadget folder>, e.g. /sys/kernel/config/usb_gadget/corvane
# Two HID functions, in interface order: the key interface (vendor page
# 0xFF00, usage 0xA5, input reports with report id 3 and eight bytes) and
# the command interface (vendor page 0xFF00, usage 0x01, 32-byte output
# reports without report id).
set -eu
gadget="$1"
mkdir "$gadget"
cd "$gadget"
echo 0x04d9 > idVendor
echo 0x2832 > idProduct
echo 0x0100 > bcdDevice
echo 0x0200 > bcdUSB
mkdir -p strings/0x409
echo "Corvane rig" > strings/0x409/manufacturer
echo "USB PHONE" > strings/0x409/product
echo "0001" > strings/0x409/serialnumber
mkdir -p configs/c.1/strings/0x409
echo "handset" > configs/c.1/strings/0x409/configuration
echo 100 > configs/c.1/MaxPower

# Writes a report descriptor given as hex bytes into a function's file, in
# one write: the file takes each write as its whole value.
descriptor() {
    file="$1"
    shift
    bytes="$(mktemp)"
    for byte in "$@"; do
        printf "\\$(printf '%03o' "0x$byte")"
    done > "$bytes"
    cat "$bytes" > "$file"
    rm -f "$bytes"
}

mkdir functions/hid.key
echo 0 > functions/hid.key/protocol
echo 0 > functions/hid.key/subclass
echo 9 > functions/hid.key/report_length
# Usage page 0xFF00, usage 0xA5, application collection: report id 3, eight
# input bytes 0...255.
descriptor functions/hid.key/report_desc 06 00 FF 09 A5 A1 01 85 03 09 A6 15 00 26 FF 00 75 08 95 08 81 02 C0

mkdir functions/hid.command
echo 0 > functions/hid.command/protocol
echo 0 > functions/hid.command/subclass
echo 32 > functions/hid.command/report_length
# Usage page 0xFF00, usage 0x01, application collection: 32 output bytes
# 0...255, no report id.
descriptor functions/hid.command/report_desc 06 00 FF 09 01 A1 01 09 02 15 00 26 FF 00 75 08 95 20 91 02 C0

ln -s functions/hid.key configs/c.1/
ln -s functions/hid.command configs/c.1/
