# Checks a rig case's check.sh makes on what the case left behind, sourced
# with the case's result folder as $1. Each check prints what it missed;
# `finish` ends the script with 0 only when none did.
#   handset.txt  the handset's transcript (usb-handset)
#   skype.txt    the commands the Skype stand-in received
#   corvane.log  the program's debug log
result="$1"
. "$result/../rig.env"
missed=0

miss() {
    echo "check: $*"
    missed=$((missed + 1))
}

# The log as the program's texts ran one after the other: without the
# time stamp the log file gives each text, the line feeds it adds, and the
# NULs and line structure of the wide output.
log_text() {
    tr -d '\000\r' < "$result/corvane.log" |
        sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} //' | tr -d '\n'
}

# The byte offset of the first occurrence of $1 in the log (empty if none).
log_offset() {
    log_text | grep -b -o -F -- "$1" | head -n 1 | cut -d: -f1
}

expect_log() {
    [ -n "$(log_offset "$1")" ] || miss "the log never says \"$1\""
}

# $1 occurs in the log, and before the first $2 if there is one.
expect_log_before() {
    first="$(log_offset "$1")"
    second="$(log_offset "$2")"
    if [ -z "$first" ]; then
        miss "the log never says \"$1\""
    elif [ -n "$second" ] && [ "$second" -lt "$first" ]; then
        miss "the log says \"$2\" before \"$1\""
    fi
}

# The log says each argument, in this order.
expect_log_order() {
    log_text | awk -v wanted="$(printf '%s\n' "$@")" '
        BEGIN { n = split(wanted, w, "\n") }
        {
            text = $0
            for (i = 1; i <= n; i++) {
                at = index(text, w[i])
                if (at == 0) { print "check: the log lacks \"" w[i] "\" in its place (item " i ")"; exit 1 }
                text = substr(text, at + length(w[i]))
            }
        }
    ' || missed=$((missed + 1))
}

# Runs the simulator on a script once per case; its transcript's file.
simulated() {
    if [ ! -f "$result/simulated.txt" ]; then
        "$RIG_ROOT/build/normal/corvane-sim" --script "$1" > "$result/simulated.txt" 2>&1 \
            || miss "the simulator failed on $1"
    fi
    echo "$result/simulated.txt"
}

# The program went through the modes the simulator's goes through for the
# same script (a mode entered again without a change counts once).
expect_modes_as_simulated() {
    wanted="$(awk '$2 == "mode" { printf "%s ", $3 }' "$(simulated "$1")")"
    seen="$(log_text | grep -o 'SwitchMode:[0-9]*' | cut -d: -f2 | uniq | tr '\n' ' ')"
    [ "$wanted" = "$seen" ] || miss "modes differ from the simulator's:" \
        "$(printf '\n  program   %s\n  simulator %s' "$seen" "$wanted")"
}

# Skype's commands from the first $2 on, as a set, without the keep-alive
# and the sound device choices (the rig has no sound devices).
commands_from() {
    grep -v -E '^(PING|SET AUDIO_IN|SET AUDIO_OUT|SET RINGER|SET RINGTONE)( |$)' \
        | awk -v from="$1" '$0 == from { on = 1 } on' | sort
}

expect_commands_as_simulated() {
    sed -n 's/^[0-9]* skype-cmd //p' "$(simulated "$1")" | commands_from "$2" > "$result/simulated-commands.txt"
    tr -d '\r' < "$result/skype.txt" | commands_from "$2" > "$result/received-commands.txt"
    [ -s "$result/simulated-commands.txt" ] || miss "the simulator sent no \"$2\""
    diff "$result/simulated-commands.txt" "$result/received-commands.txt" > "$result/commands.diff" \
        || miss "Skype's commands from \"$2\" on differ from the simulator's (< simulator, > stand-in):" \
            "$(cat "$result/commands.diff")"
}

# The handset's transcript has lines starting (after the time) with each
# argument, in this order.
expect_order() {
    awk -v wanted="$(printf '%s\n' "$@")" '
        BEGIN { n = split(wanted, w, "\n"); i = 1 }
        i <= n { text = $0; sub(/^[0-9]+ /, "", text); if (index(text, w[i]) == 1) i++ }
        END { if (i <= n) { print "check: the handset transcript lacks \"" w[i] "\" in its place"; exit 1 } }
    ' "$result/handset.txt" || missed=$((missed + 1))
}

# The stand-in received this command exactly.
expect_command() {
    grep -q -x -F -- "$1" "$result/skype.txt" || miss "the stand-in never received \"$1\""
}

# The last handset-screen line of each row number, without its time.
last_rows() {
    awk '$2 == "handset-screen" { row[$3] = $4 " " $5 } END { for (r in row) print r, row[r] }' "$1" | sort
}

# Where a screen row's ink lies and how much there is: "<left> <right>
# <top> <bottom> <pixels>" from "<upper page hex> <lower page hex>".
row_ink() {
    awk '
        function byte(h, i) { return index("0123456789abcdef", substr(h, 2 * i + 1, 1)) * 16 \
                                   + index("0123456789abcdef", substr(h, 2 * i + 2, 1)) - 17 }
        {
            left = 128; right = -1; top = 16; bottom = -1; ink = 0
            for (half = 0; half < 2; half++) {
                page = tolower(half == 0 ? $1 : $2)
                for (x = 0; x < 128; x++) {
                    v = byte(page, x)
                    for (bit = 0; bit < 8; bit++) {
                        if (int(v / 2 ^ bit) % 2 == 0) continue
                        y = 8 * half + bit; ink++
                        if (x < left) left = x; if (x > right) right = x
                        if (y < top) top = y; if (y > bottom) bottom = y
                    }
                }
            }
            print left, right, top, bottom, ink
        }'
}

# The screen rows given after the script show, as the handset last decoded
# them before the exit, what the simulator shows for the script's world.
# The system's text drawing and the simulator's FreeType place a glyph's
# pixels a little differently, so a row matches when its ink starts and ends
# within 3 pixels of the simulator's and is as much within a quarter; the
# icon at the start of row 0 is a bitmap and must match exactly.
expect_screen_as_simulated() {
    script="$1"
    shift
    simulated "$script" > /dev/null
    awk '$2 == "handset-screen" && ($4 $5) !~ /^0+$/' "$result/handset.txt" > "$result/shown.txt"
    last_rows "$result/simulated.txt" > "$result/simulated-rows.txt"
    last_rows "$result/shown.txt" > "$result/shown-rows.txt"
    for row in "$@"; do
        simulated="$(awk -v r="$row" '$1 == r' "$result/simulated-rows.txt")"
        shown="$(awk -v r="$row" '$1 == r' "$result/shown-rows.txt")"
        if [ -z "$simulated" ] || [ -z "$shown" ]; then
            miss "row $row was not drawn (simulator: ${simulated:+yes}, handset: ${shown:+yes})"
            continue
        fi
        wanted="$(echo "$simulated" | cut -d' ' -f2- | row_ink)"
        seen="$(echo "$shown" | cut -d' ' -f2- | row_ink)"
        echo "$wanted $seen" | awk '
            function off(a, b) { return a > b ? a - b : b - a }
            { exit !(off($1, $6) <= 3 && off($2, $7) <= 3 && off($3, $8) <= 3 && off($4, $9) <= 3 \
                     && $10 * 4 >= $5 * 3 && $10 * 3 <= $5 * 4) }' \
            || miss "row $row unlike the simulator's (left right top bottom pixels):" \
                "$(printf '\n  handset   %s\n  simulator %s' "$seen" "$wanted")"
    done
}

# The icon at the start of row 0 (its first 16 columns) as the simulator
# draws it.
expect_icon_as_simulated() {
    simulated "$1" > /dev/null
    last_rows "$result/simulated.txt" > "$result/simulated-rows.txt"
    wanted="$(awk '$1 == 0 { print substr($2, 1, 32), substr($3, 1, 32) }' "$result/simulated-rows.txt")"
    seen="$(awk '$2 == "handset-screen" && $3 == 0 && ($4 $5) !~ /^0+$/ { last = substr($4, 1, 32) " " substr($5, 1, 32) }
                 END { print last }' "$result/handset.txt")"
    [ -n "$wanted" ] && [ "$wanted" = "$seen" ] || miss "the icon of row 0 differs from the simulator's:" \
        "$(printf '\n  handset   %s\n  simulator %s' "$seen" "$wanted")"
}

# The exit blanked every row: the last four screen lines are rows 0...3,
# all dark.
expect_blank_at_exit() {
    awk '$2 == "handset-screen" { last[++n] = $3 ":" ($4 $5 ~ /^0+$/ ? "dark" : "lit") }
         END {
             if (n < 4) exit 1
             for (i = n - 3; i <= n; i++) { if (last[i] !~ /:dark$/) exit 1; seen[substr(last[i], 1, 1)] = 1 }
             exit !(seen[0] && seen[1] && seen[2] && seen[3])
         }' "$result/handset.txt" || miss "the display was not blanked at exit"
}

finish() {
    [ "$missed" = 0 ] && echo "check: all passed"
    exit "$missed"
}
