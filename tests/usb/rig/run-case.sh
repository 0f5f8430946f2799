#!/bin/sh
# Runs one rig case in the guest and writes its verdict:
#   run-case.sh <result folder> <case name>
# The case's folder (tests/usb/cases/<name>/) holds handset.txt, the script
# of the handset on the gadget side (usb-handset), and skype.txt, the
# script of the Skype stand-in; check.sh, when there, looks at the records
# afterwards. In skype.txt, @HANDSET@ stands for the handset's transcript,
# in handset.txt @SKYPE@ for the commands the stand-in received, so that
# each can wait for what the other has seen.
#
# The case gets a Wine prefix of its own (a writable layer over the
# template) and a program folder laid out as an installation lays it. The
# stand-in starts first and boots the Wine session; the program follows.
# The case passes when both scripts ran to their end, the program ended with
# exit code 0 and check.sh agreed. Every wait is bounded; what was seen is
# kept in <result folder>/<case name>/ and, on failure, summed up in
# failure.txt.
out="$1"
name="$2"
. "$out/rig.env"
cases="$RIG_ROOT/tests/usb/cases"
here="$cases/$name"
# A case with a run.sh of its own (the Linux program's, with no Wine) runs
# that instead and writes the same verdict files.
if [ -x "$here/run.sh" ]; then
    mkdir -p "$out/$name"
    exec "$here/run.sh" "$out" "$name" >"$out/$name.run.log" 2>&1
fi
result="$out/$name"
work="/run/rig/case-$name"
rm -rf "$result"
mkdir -p "$result" "$work/layer/upper" "$work/layer/work" "$work/prefix" "$work/program"
exec >"$result/run.log" 2>&1
started=$(date +%s)
echo "case $name: start $(date +%T)"

mount -t overlay overlay \
    -o "lowerdir=/run/host$RIG_WINE_TEMPLATE,upperdir=$work/layer/upper,workdir=$work/layer/work" "$work/prefix"
cp "$RIG_WINDOWS/corvane.exe" "$RIG_WINDOWS/Corvane.ini" "$work/program/"
cp -r "$RIG_WINDOWS/Language" "$RIG_WINDOWS/RingTone" "$work/program/"
cp "$RIG_WINDOWS"/[0-9].wav "$RIG_WINDOWS"/star.wav "$RIG_WINDOWS"/sharp.wav "$work/program/"
sed "s|@HANDSET@|Z:$result/handset.txt|g" "$here/skype.txt" > "$work/skype.txt"
sed "s|@SKYPE@|$result/skype.txt|g" "$here/handset.txt" > "$work/handset.txt"

# Waits up to $2 seconds for process $1; its exit status, or 124 when it
# did not end (it is then killed).
await_exit() {
    waited=0
    while kill -0 "$1" 2>/dev/null; do
        if [ "$waited" -ge "$2" ]; then
            kill -9 "$1" 2>/dev/null
            wait "$1" 2>/dev/null
            return 124
        fi
        sleep 1
        waited=$((waited + 1))
    done
    wait "$1"
}

"$RIG_HANDSET" --gadget "$RIG_GADGET" --transcript "$result/handset.txt" --script "$work/handset.txt" \
    --wait-limit "$RIG_WAIT_MS" --linger >"$result/handset.out" 2>&1 &
handset=$!
WINEDEBUG="${RIG_WINEDEBUG:--all}" "$RIG_ROOT/scripts/wine.sh" "$work/prefix" "$RIG_WINDOWS/skype-standin.exe" --script "Z:$work/skype.txt" --record "Z:$result/skype.txt" \
    --wait-limit "$RIG_WAIT_MS" >"$result/skype.out" 2>&1 &
skype=$!
# The stand-in opens its record once the Wine session has booted, and with
# it the HID bus: the program then finds a handset that is plugged in at
# its start-up, as on a running system.
waited=0
while [ ! -e "$result/skype.txt" ] && [ "$waited" -lt 120 ]; do
    sleep 1
    waited=$((waited + 1))
done
WINEDEBUG="${RIG_WINEDEBUG:--all}" "$RIG_ROOT/scripts/wine.sh" "$work/prefix" "$work/program/corvane.exe" --log-file "Z:$result/corvane.log" >"$result/corvane.out" 2>&1 &
program=$!

await_exit "$skype" "$RIG_CASE_LIMIT_S"
skype_status=$?
await_exit "$program" 60
program_status=$?
# The handset records until the program has gone (its script may have
# failed before).
kill -TERM "$handset" 2>/dev/null
await_exit "$handset" 10
handset_status=$?
echo "case $name: stand-in $skype_status, handset $handset_status, program $program_status $(date +%T)"

check_status=0
if [ -x "$here/check.sh" ]; then
    "$here/check.sh" "$result" >"$result/check.out" 2>&1
    check_status=$?
fi

# What is left of the session ends; the handset is pulled for the next case.
"$RIG_ROOT/scripts/wine.sh" "$work/prefix" --wait &
await_exit $! 20 || WINEPREFIX="$work/prefix" /usr/lib/wine/wineserver -k 2>/dev/null
echo "" > "$RIG_GADGET/UDC" 2>/dev/null
umount "$work/prefix"
rm -rf "$work"

verdict=passed
[ "$skype_status" = 0 ] && [ "$handset_status" = 0 ] && [ "$program_status" = 0 ] && [ "$check_status" = 0 ] \
    || verdict=failed
if [ "$verdict" = failed ]; then
    {
        echo "case $name failed: stand-in exit $skype_status, handset exit $handset_status," \
            "corvane.exe exit $program_status, check $check_status"
        for part in skype.out handset.out check.out; do
            [ -s "$result/$part" ] && { echo "--- $part"; cat "$result/$part"; }
        done
        echo "--- handset transcript (last 40 lines, screens cut)"
        tail -n 40 "$result/handset.txt" 2>/dev/null | cut -c1-120
        echo "--- stand-in record (last 20 lines)"
        tail -n 20 "$result/skype.txt" 2>/dev/null
        echo "--- corvane.exe log (last 3000 bytes)"
        tail -c 3000 "$result/corvane.log" 2>/dev/null | tr -d '\000'
        echo
    } > "$result/failure.txt"
fi
echo "$(($(date +%s) - started))" > "$result/seconds"
echo "$verdict" > "$result/verdict"
echo "case $name: $verdict $(date +%T)"
