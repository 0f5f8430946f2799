#!/bin/sh
# The handset on a real USB stack: boots a small Linux guest (QEMU) in which
# a USB gadget on the dummy controller plays the handset and corvane.exe
# runs under Wine against it, through the guest kernel's USB and HID layers
# and Wine's HID bus; runs the rig's cases there and prints a CTest-style
# summary. Exit status 0 only when every case passed.
#   scripts/usb-test.sh [case ...]    (default: every case in tests/usb/cases)
#   RIG_SHELL=1 scripts/usb-test.sh   a shell in the guest on this terminal
#   RIG_RUN=<script> scripts/usb-test.sh
#                                     runs the script (a host path) in the
#                                     guest instead of the cases, its output
#                                     in build/usb-rig/out/run.txt
#   RIG_WINEDEBUG=<channels>          Wine's debug channels for the case's
#                                     Wine session (corvane.exe's standard
#                                     error is corvane.out; the stand-in's,
#                                     skype.out, also has the services' own,
#                                     the HID bus among them)
#   RIG_WAIT_MS=<ms>                  the actors' wait limit (90000)
# Builds what is missing (the Windows program and the stand-in, the
# gadget-side handset), installs what the rig needs through setup.sh.
set -eu
cd "$(dirname "$0")/.."
root="$(pwd)"
rig="$root/build/usb-rig"
out="$rig/out"
case_limit=300

scripts/setup.sh
build_targets() {
    variant="$1"
    shift
    if [ -f "build/$variant/build.ninja" ]; then
        ninja -C "build/$variant" -j2 "$@" >/dev/null
    else
        scripts/build.sh "$variant" >/dev/null
    fi
}
build_targets windows corvane skype-standin
build_targets normal usb-handset corvane sip-far-end

mkdir -p "$rig"
tests/usb/rig/fetch-kernel.sh "$rig/kernel"
tests/usb/rig/make-initramfs.sh "$rig/kernel" "$rig/initramfs.gz"
tests/usb/rig/make-wine-template.sh "$rig/wine-template"

if [ $# -gt 0 ]; then
    cases="$*"
else
    cases="$(cd tests/usb/cases && ls)"
fi
count=$(echo $cases | wc -w)
rm -rf "$out"
mkdir -p "$out"
cat > "$out/rig.env" <<ENV
RIG_ROOT=$root
RIG_KERNEL=$rig/kernel
RIG_GADGET=/sys/kernel/config/usb_gadget/corvane
RIG_WINE_TEMPLATE=$rig/wine-template
RIG_WINDOWS=$root/build/windows
RIG_HANDSET=$root/build/normal/usb-handset
RIG_WAIT_MS=${RIG_WAIT_MS:-90000}
RIG_CASE_LIMIT_S=$case_limit
RIG_CASES="$(echo $cases)"
RIG_SHELL=${RIG_SHELL:-0}
RIG_RUN=${RIG_RUN:-}
RIG_WINEDEBUG=${RIG_WINEDEBUG:-}
ENV

if [ "${RIG_SHELL:-0}" = 1 ] || [ -n "${RIG_RUN:-}" ]; then
    exec tests/usb/rig/boot.sh "$rig/kernel" "$rig/initramfs.gz" "$out" "$root/tests/usb/rig/guest-main.sh" 86400
fi

echo "usb rig: booting the guest for $count case(s): $(echo $cases)"
started=$(date +%s)
boot_status=0
tests/usb/rig/boot.sh "$rig/kernel" "$rig/initramfs.gz" "$out" "$root/tests/usb/rig/guest-main.sh" \
    $((120 + count * (case_limit + 60))) || boot_status=$?
echo "usb rig: guest ran $(($(date +%s) - started)) s on $(cat "$out/accelerator" 2>/dev/null || echo '?')"

if ! grep -q "guest: ready" "$out/guest.log" 2>/dev/null || [ "$boot_status" != 0 ]; then
    echo "usb rig: the guest did not come up or did not power off in time (status $boot_status); its console:"
    tail -n 80 "$out/console.log" 2>/dev/null || true
    cat "$out/guest.log" 2>/dev/null || true
fi

passed=0
failed=0
number=0
for name in $cases; do
    number=$((number + 1))
    verdict="$(cat "$out/$name/verdict" 2>/dev/null || echo "not run")"
    seconds="$(cat "$out/$name/seconds" 2>/dev/null || echo 0)"
    if [ "$verdict" = passed ]; then
        passed=$((passed + 1))
        printf '%2d/%d Test #%d: UsbRig.%s ....   Passed   %s sec\n' "$number" "$count" "$number" "$name" "$seconds"
    else
        failed=$((failed + 1))
        printf '%2d/%d Test #%d: UsbRig.%s ....***Failed   %s sec (%s)\n' "$number" "$count" "$number" "$name" "$seconds" "$verdict"
        cat "$out/$name/failure.txt" 2>/dev/null || true
    fi
done
echo
if [ "$count" -gt 0 ]; then
    echo "$((passed * 100 / count))% tests passed, $failed tests failed out of $count"
fi
[ "$failed" = 0 ] && [ "$count" -gt 0 ]
