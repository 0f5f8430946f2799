#!/bin/sh
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each in turn
# from its seed corpus and what earlier runs found in build/fuzz:
#   scripts/fuzz.sh [seconds]        each target for the seconds (20 unless
#                                    given); profile_reader, the file layer
#                                    around profile_text's parser, a quarter
#                                    of them (at least 5); the small readers
#                                    of the Linux program's inputs
#                                    (hid_descriptor, uevent, sip_control)
#                                    half of them (at least 5)
#   scripts/fuzz.sh --long MINUTES   each target until 10 million runs or the
#                                    minutes, whichever comes first
# Two targets run side by side (CORVANE_FUZZ_JOBS sets how many).
# Fails when any target finds a crash, a leak or a hang; ends with each
# target's executions, executions per second, memory after loading the
# corpus and peak memory, and the load average before and after.
set -eu
cd "$(dirname "$0")/.."
long_minutes=""
seconds=20
if [ "${1:-}" = "--long" ]; then
    long_minutes="${2:?usage: scripts/fuzz.sh --long MINUTES}"
elif [ -n "${1:-}" ]; then
    seconds="$1"
fi
targets="skype_message profile_text profile_reader input_report wave_reader hid_descriptor uevent sip_control"
out=build/fuzz
unity="-DCMAKE_UNITY_BUILD=OFF"
if [ "${CORVANE_UNITY:-1}" = 1 ]; then
    unity="-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8"
fi
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_FUZZ=ON -DCORVANE_WERROR=OFF $unity >/dev/null
ninja -C "$out" -j2 $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)
mkdir -p "$out/artifacts"

# ASan keeps freed memory aside to catch late uses; 32 MB of it is plenty for
# inputs of 4 KB and keeps the peak memory that of the program and corpus.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=32"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

final_stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -n 1; }
loaded_rss() { sed -n 's/.*INITED.* rss: \([0-9]*\)Mb.*/\1/p' "$1" | head -n 1; }

# The run's limits for one target.
limits() {
    if [ -n "$long_minutes" ]; then
        echo "-runs=10000000 -max_total_time=$((long_minutes * 60))"
    elif [ "$1" = profile_reader ]; then
        quarter=$((seconds / 4))
        echo "-max_total_time=$((quarter < 5 ? 5 : quarter))"
    elif [ "$1" = hid_descriptor ] || [ "$1" = uevent ] || [ "$1" = sip_control ]; then
        half=$((seconds / 2))
        echo "-max_total_time=$((half < 5 ? 5 : half))"
    else
        echo "-max_total_time=$seconds"
    fi
}

# One target's run; its verdict goes to $out/status-<target>.
run_target() {
    t="$1"
    work="$out/corpus-$t"
    log="$out/fuzz-$t.log"
    mkdir -p "$work"
    echo "=== fuzzing $t: $(limits "$t") ===" >&2
    # shellcheck disable=SC2046 # the limits are two words or one
    if "$out/fuzz_$t" $(limits "$t") -max_len=4096 -timeout=25 -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
        echo ok > "$out/status-$t"
    else
        echo FAILED > "$out/status-$t"
        tail -n 60 "$log" >&2
    fi
}

# Each target runs on one core: CORVANE_FUZZ_JOBS of them (2 unless given)
# run side by side.
jobs="${CORVANE_FUZZ_JOBS:-2}"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
running=0
for t in $targets; do
    rm -f "$out/status-$t"
    run_target "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

failed=""
summary=""
for t in $targets; do
    log="$out/fuzz-$t.log"
    status="$(cat "$out/status-$t" 2>/dev/null || echo FAILED)"
    [ "$status" = ok ] || failed="$failed $t"
    summary="$summary$(printf '%-16s %-7s %12s %10s %10s %10s' "$t" "$status" \
        "$(final_stat number_of_executed_units "$log")" "$(final_stat average_exec_per_sec "$log")" \
        "$(loaded_rss "$log")" "$(final_stat peak_rss_mb "$log")")
"
done

printf '%-16s %-7s %12s %10s %10s %10s\n' target result executions "execs/s" "loaded MB" "peak MB"
printf '%s' "$summary"
echo "load average before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "$failed" ]; then
    echo "fuzzing found faults in:$failed (inputs in $out/artifacts, logs in $out/fuzz-*.log)" >&2
    exit 1
fi
