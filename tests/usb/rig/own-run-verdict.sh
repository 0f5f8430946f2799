# Sourced by the cases that bring their own run.sh (the Linux program's):
#   write_verdict CHECK_STATUS
# writes the case's verdict files as run-case.sh does for the others. On a
# failure, failure.txt holds the check's output, the handset's own output,
# what the case's failure_details function prints (when it has one), the
# handset transcript's tail and the program's log tail. Uses name, result,
# started, program_status and handset_status of the case.
write_verdict() {
    verdict=passed
    [ "$1" = 0 ] || verdict=failed
    if [ "$verdict" = failed ]; then
        {
            echo "case $name failed: corvane exit $program_status, handset exit $handset_status"
            cat "$result/check.txt"
            [ -s "$result/handset.out" ] && { echo "--- handset.out"; cat "$result/handset.out"; }
            command -v failure_details >/dev/null 2>&1 && failure_details
            echo "--- handset transcript (last 40 lines, screens cut)"
            tail -n 40 "$result/handset.txt" 2>/dev/null | cut -c1-120
            echo "--- corvane log (last 3000 bytes)"
            tail -c 3000 "$result/corvane.log" 2>/dev/null
            echo
        } > "$result/failure.txt"
    fi
    echo "" > "$RIG_GADGET/UDC" 2>/dev/null
    echo "$(($(date +%s) - started))" > "$result/seconds"
    echo "$verdict" > "$result/verdict"
    echo "case $name: $verdict $(date +%T)"
}
