#!/bin/sh
# The Linux program as a SIP phone with the gadget handset on the guest's
# hidraw nodes (run-case.sh runs this in place of its Wine session):
#   run.sh <result folder> <case name>
# Two baresip instances on loopback: the program's own, which it starts
# (--sip), and the far end, which sip-far-end starts and this script drives
# through a named pipe. The far end calls, the gadget rings, its hook key
# answers (the far end sees the call established) and put down ends the
# call (the far end sees it closed); then SIGTERM ends the program, which
# exits with 0. Records in <result folder>/<case name>/, the verdict in its
# file "verdict" as for every case.
out="$1"
name="$2"
. "$out/rig.env"
result="$out/$name"
work="/run/rig/case-$name"
rm -rf "$result" "$work"
mkdir -p "$result" "$work/near" "$work/far"
started=$(date +%s)
near=127.0.0.1:5070
far=127.0.0.1:5080
far_events="$result/far-events.txt"

# Every wait of the script is bounded; the guest is slow, the bounds large.
# until_seen FILE TEXT SECONDS: false when TEXT did not come in time.
until_seen() {
    waited=0
    until tr -d '\000' < "$1" 2>/dev/null | grep -q -F -- "$2"; do
        [ "$waited" -ge "$3" ] && return 1
        sleep 1
        waited=$((waited + 1))
    done
}

cat > "$result/handset-script.txt" <<SCRIPT
handset plug
handset auto-start on
await handset-cmd CMD_DEVICE_START 80 4 0
handset auto-start off
await handset-cmd CMD_RING
wait 2000
handset key KEY_HOOKUP
await-line $far_events "CALL_ESTABLISHED"
wait 3000
handset key KEY_HOOKDOWN
await-line $far_events "CALL_CLOSED"
wait 2000
SCRIPT
printf 'alice sip:alice@%s Alice Far\n' "$far" > "$work/contacts"
: > "$far_events"

mkfifo "$work/far.in"
"$RIG_ROOT/build/normal/sip-far-end" --folder "$work/far" --listen "$far" \
    --account "\"Alice Far\" <sip:alice@$far>;regint=0" <"$work/far.in" >"$far_events" 2>"$result/far-end.err" &
far_end=$!
# Held open until the end: the far end stops when its input ends.
exec 3>"$work/far.in"

"$RIG_HANDSET" --gadget "$RIG_GADGET" --transcript "$result/handset.txt" --script "$result/handset-script.txt" \
    --wait-limit "$RIG_WAIT_MS" --linger >"$result/handset.out" 2>&1 &
handset=$!
"$RIG_ROOT/build/normal/corvane" --config "$result/config" --log-file "$result/corvane.log" \
    --sip "$work/near" --account "<sip:me@$far>;regint=0" --sip-listen "$near" --contacts "$work/contacts" \
    >"$result/corvane.out" 2>&1 &
program=$!

# The far end calls once the program's client is attached (its start-up
# queries answered, the last being the user's name).
call_placed=no
if until_seen "$far_events" READY 120 && until_seen "$result/corvane.log" "USER echo123 FULLNAME" 180; then
    echo "dial sip:me@$near" >&3
    call_placed=yes
    until_seen "$far_events" CALL_CLOSED 240
fi
sleep 3
kill -TERM "$program"
waited=0
while kill -0 "$program" 2>/dev/null && [ "$waited" -lt 60 ]; do
    sleep 1
    waited=$((waited + 1))
done
kill -9 "$program" 2>/dev/null
wait "$program"
program_status=$?
exec 3>&-
waited=0
while kill -0 "$far_end" 2>/dev/null && [ "$waited" -lt 60 ]; do
    sleep 1
    waited=$((waited + 1))
done
kill -9 "$far_end" 2>/dev/null
sleep 2
kill -TERM "$handset"
wait "$handset"
handset_status=$?
cp "$work/near/baresip.log" "$result/near-baresip.log" 2>/dev/null
cp "$work/far/baresip.log" "$result/far-baresip.log" 2>/dev/null

(
    set -- "$result"
    . "$RIG_ROOT/tests/usb/rig/checks.sh"
    [ "$call_placed" = yes ] || miss "the far end never called: its control or the program's client never came up"
    [ "$program_status" = 0 ] || miss "corvane ended with status $program_status"
    [ "$handset_status" = 0 ] || miss "usb-handset ended with status $handset_status (its script failed)"
    expect_log_order "corvane: started" "sip: started baresip" "sip: connected to baresip" \
        "USER echo123 FULLNAME" "CALL 1 STATUS RINGING" "CALL 1 STATUS INPROGRESS" "CALL 1 STATUS FINISHED" \
        "Signal 15: ending" "corvane: ended, exit code 0"
    expect_order "handset-cmd CMD_DEVICE_START 80 4 0" "handset-cmd CMD_RING" "gadget press" \
        "gadget press"
    # The far end's view: its call answered, then ended by the handset.
    awk '$1 == "CALL_ESTABLISHED" { up = NR } $1 == "CALL_CLOSED" && up { down = NR }
         END { exit !(up && down) }' "$far_events" ||
        miss "the far end did not see its call established and then closed"
    finish
) > "$result/check.txt" 2>&1
check_status=$?
failure_details() {
    echo "--- far end's events"
    cat "$far_events"
    [ -s "$result/far-end.err" ] && { echo "--- far end's errors"; cat "$result/far-end.err"; }
}
. "$RIG_ROOT/tests/usb/rig/own-run-verdict.sh"
write_verdict "$check_status"
