#!/bin/sh
# The Linux program with the gadget handset on the guest's hidraw nodes, no
# Wine in between (run-case.sh runs this in place of its Wine session):
#   run.sh <result folder> <case name>
# The handset is plugged in before the program starts, started, a key
# pressed (the key light), pulled and plugged in again (the kernel's
# removal and arrival, started again); then SIGTERM ends the program, which
# blanks the display and exits with 0. Records in <result folder>/<case
# name>/, the verdict in its file "verdict" as for every case.
out="$1"
name="$2"
. "$out/rig.env"
result="$out/$name"
rm -rf "$result"
mkdir -p "$result"
started=$(date +%s)
cat > "$result/handset-script.txt" <<'SCRIPT'
handset plug
handset auto-start on
await handset-cmd CMD_INIT 0 0 0
await handset-cmd CMD_DEVICE_START 80 4 0
handset auto-start off
wait 3000
handset key KEY_5
await handset-cmd CMD_LIGHT_ON
handset unplug
wait 3000
handset auto-start on
handset plug
await-new handset-cmd CMD_DEVICE_START 80 4 0
wait 3000
SCRIPT

"$RIG_HANDSET" --gadget "$RIG_GADGET" --transcript "$result/handset.txt" --script "$result/handset-script.txt" \
    --wait-limit "$RIG_WAIT_MS" --linger >"$result/handset.out" 2>&1 &
handset=$!
"$RIG_ROOT/build/normal/corvane" --config "$result/config" --log-file "$result/corvane.log" \
    >"$result/corvane.out" 2>&1 &
program=$!

# The script's last await, then its final wait.
waited=0
starts() {
    count="$(grep -c 'handset-cmd CMD_DEVICE_START 80 4 0' "$result/handset.txt" 2>/dev/null)"
    echo "${count:-0}"
}
until [ "$(starts)" -ge 2 ] || [ "$waited" -ge 240 ]; do
    sleep 1
    waited=$((waited + 1))
done
sleep 5
kill -TERM "$program"
waited=0
while kill -0 "$program" 2>/dev/null && [ "$waited" -lt 30 ]; do
    sleep 1
    waited=$((waited + 1))
done
kill -9 "$program" 2>/dev/null
wait "$program"
program_status=$?
sleep 2
kill -TERM "$handset"
wait "$handset"
handset_status=$?

# The hidraw host's part: both interfaces found by their numbers and
# capabilities, the kernel's removal and arrival of each, the handset
# started again, a waiting read ended by a close.
(
    set -- "$result"
    . "$RIG_ROOT/tests/usb/rig/checks.sh"
    [ "$program_status" = 0 ] || miss "corvane ended with status $program_status"
    [ "$handset_status" = 0 ] || miss "usb-handset ended with status $handset_status (its script failed)"
    expect_log_order "corvane: started" "CreateFile(m_WriteHandle):" "hid#vid_04d9&pid_2832&mi_01#hidraw" \
        "CreateFile(m_ReadHandle):" "hid#vid_04d9&pid_2832&mi_00#hidraw" "Device start" \
        "hidraw: removal of" "hid#vid_04d9&pid_2832&mi_0" "DBT_DEVICEREMOVECOMPLETE: Start Disconnect" \
        "hidraw: arrival of" "hid#vid_04d9&pid_2832&mi_0" "DBT_DEVICEARRIVAL: Start Connect" \
        "Device start" "Signal 15: ending" \
        "corvane: ended, exit code 0"
    # A read waiting on the key interface ended by the close of its handle
    # (the exit's, or the removal's when that comes before the kernel fails
    # the read): the read thread waits in a read all but its 25 ms pauses.
    expect_log "Read USB failed, error=995"
    expect_order "handset-cmd CMD_INIT" "gadget press 240" "handset-cmd CMD_DEVICE_START 80 4 0" \
        "gadget press 8" "handset-cmd CMD_LIGHT_ON" "gadget unplug" "gadget plug" "handset-cmd CMD_INIT" \
        "handset-cmd CMD_DEVICE_START 80 4 0"
    # Without a client only the rows of the unconnected screen were ever lit;
    # each row's last picture is dark.
    awk '$2 == "handset-screen" { state[$3] = ($4 $5 ~ /^0+$/) ? "dark" : "lit"; n++ }
         END { if (n == 0) exit 1; for (row in state) if (state[row] != "dark") exit 1 }' "$result/handset.txt" ||
        miss "a row of the display was still lit at exit"
    finish
) > "$result/check.txt" 2>&1
check_status=$?
. "$RIG_ROOT/tests/usb/rig/own-run-verdict.sh"
write_verdict "$check_status"
