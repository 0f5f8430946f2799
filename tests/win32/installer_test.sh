#!/bin/sh
# The installer under Wine, silently (/S), as a user installs the program, in
# a throw-away prefix of its own (the installed program runs here, and must
# not meet the other tests' windows):
# - it asks for no elevation and installs for the current user: the program
#   folder under the user's local application data, the Start-menu entry in
#   the user's menu starting in the program folder, the uninstall entry under
#   HKEY_CURRENT_USER, and "Start with Windows" as the settings file says;
# - the installed program finds its key tones beside itself;
# - an upgrade while the program runs ends it first; an upgrade over the
#   user's own settings leaves them exactly as they were;
# - removal while the program runs ends it first and leaves nothing but the
#   user's settings file, and no Run value.
# Wine runs as the machine's user, so that the user could not write under
# Program Files is not shown here; the requested level, the folder and the
# registry hive are.
# - a copy that does not end when asked: the uninstaller says so and changes
#   nothing.
#   installer_test.sh <wine.sh> <prefix folder> <corvane-setup.exe> <shell_link_fields> <deaf-window.exe>
set -eu
wine_sh="$1"
prefix="$2-installer"
setup="$3"
shell_link_fields="$4"
deaf_window="$5"
limit_s=120
fail() { echo "installer test: $*" >&2; exit 1; }
run() { "$wine_sh" "$prefix" "$@"; }
# The data of a registry value under HKEY_CURRENT_USER (empty when there is
# none), as reg prints it.
reg_value() {
    run reg query "HKCU\\$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
run_key='Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane'
# Runs the command once a second until it succeeds; after the limit fails
# with the text and what the file (- for none) then holds.
#   wait_until <failure text> <file to show> <command ...>
wait_until() {
    what="$1"
    shown="$2"
    shift 2
    waited=0
    until "$@"; do
        if [ "$waited" -ge "$limit_s" ]; then
            [ "$shown" = - ] || what="$what: $(cat "$shown")"
            fail "$what"
        fi
        sleep 1
        waited=$((waited + 1))
    done
}
program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }
# The settings file's text (UTF-16LE with its mark, as the program keeps it).
settings_text() { tail -c +3 "$dir/Corvane.ini" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r'; }

# Whatever an earlier run left, its Wine session included.
[ ! -d "$prefix" ] || "$wine_sh" "$prefix" --kill 2>/dev/null || true
rm -rf "$prefix" "$prefix.lock"
work="$prefix/test"
mkdir -p "$work"

# --- The level the installer asks for.
level=$(grep -a -o 'requestedExecutionLevel level="[A-Za-z]*"' "$setup" | head -n 1)
[ "$level" = 'requestedExecutionLevel level="asInvoker"' ] || fail "the installer asks for $level"

# --- A first installation, where the installer chooses.
run "$setup" /S || fail "the installer failed ($?)"
dir=$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/Corvane' -type d | head -n 1)
[ -n "$dir" ] || fail "nothing was installed under the user's local application data"
for f in corvane.exe Corvane.ini Uninstall.exe Language/Chs.ini Language/Cht.ini Language/Eng.ini \
    Language/Ita.ini Language/Pol.ini 0.wav 1.wav 2.wav 3.wav 4.wav 5.wav 6.wav 7.wav 8.wav 9.wav \
    star.wav sharp.wav; do
    [ -f "$dir/$f" ] || fail "$f was not installed beside the program"
done
ls "$dir"/RingTone/*.wav >/dev/null 2>&1 || fail "no ring tone was installed in RingTone"
[ ! -e "$dir/KeyTone" ] || fail "the key tones went into a folder of their own"
[ "$(head -c 2 "$dir/Corvane.ini" | od -An -tx1 | tr -d ' ')" = "fffe" ] || fail "Corvane.ini is not UTF-16LE"
echo "installed in ${dir#"$prefix/"}: $(cd "$dir" && find . -type f | sort | tr '\n' ' ')"

location=$(reg_value "$uninstall_key" InstallLocation)
[ -n "$location" ] || fail "no uninstall entry under HKEY_CURRENT_USER"
! run reg query "HKLM\\$uninstall_key" >/dev/null 2>&1 || fail "an uninstall entry under HKEY_LOCAL_MACHINE"
exe="$location\\corvane.exe"
[ "$(reg_value "$run_key" VARNO_CORVANE)" = "\"$exe\"" ] ||
    fail "the Run value is \"$(reg_value "$run_key" VARNO_CORVANE)\", not the program in quotation marks"

menu=$(find "$prefix/drive_c/users" -path '*/Start Menu/Programs/Corvane' -type d | head -n 1)
[ -n "$menu" ] && [ -f "$menu/Corvane.lnk" ] || fail "no Start-menu entry in the user's menu"
fields=$("$shell_link_fields" "$menu/Corvane.lnk") || fail "the shortcut cannot be read"
printf '%s\n' "$fields" | grep -q -x -F "working-dir: $location" ||
    fail "the shortcut does not start in the program folder: $fields"

# --- The installed program, its log in a file. Started with one key tone
# taken away, it must miss that one only: the others lie where it looks.
program_pid=""
start_program() {
    : >"$work/program.log"
    run "$exe" --log-file "Z:$work/program.log" >"$work/program.out" 2>&1 &
    program_pid=$!
    wait_until "the program's log did not show \"$1\" within $limit_s s" "$work/program.log" \
        grep -a -q "$1" "$work/program.log"
}
# The program must be gone within the limit once the installer has asked it.
program_ended() {
    wait_until "$1 left the program running" - program_gone
    wait "$program_pid" || fail "the program ended with status $? when $1 asked it to quit"
}
mv "$dir/star.wav" "$work/star.wav"
start_program 'star.wav: cannot be opened'
missed=$(tr '\r' '\n' <"$work/program.log" | grep -a -o 'CWave::Load: [^:]*:[^:]*: cannot be opened' || true)
[ "$missed" = "CWave::Load: $location\\star.wav: cannot be opened" ] ||
    fail "the key tones were not all found beside the program: $missed"
mv "$work/star.wav" "$dir/star.wav"

# --- An upgrade while the program runs ends it first.
run "$setup" /S || fail "the upgrade over the running program failed ($?)"
program_ended "the upgrade"
[ -f "$dir/star.wav" ] || fail "the upgrade did not install the program's files"

# --- An upgrade over the user's own settings, as the program would have
# saved them (no start with Windows): they stay, and so does the choice.
user_settings="$work/user-settings.ini"
{ printf '\377\376'; printf '[SETTING]\r\nVAL_AUTORUN_API=0\r\nVAL_LANGUAGE=3\r\nVAL_ENABLE_KEYTONE=0\r\n' |
    iconv -f UTF-8 -t UTF-16LE; } >"$user_settings"
cp "$user_settings" "$dir/Corvane.ini"
run "$setup" /S || fail "the upgrade failed ($?)"
cmp -s "$user_settings" "$dir/Corvane.ini" || fail "the upgrade replaced the user's settings"
[ -z "$(reg_value "$run_key" VARNO_CORVANE)" ] || fail "a Run value although the settings say not to start with Windows"

# --- A copy that does not end when asked (a window of the program's title
# that ignores its quit request): the uninstaller, run in place ("_?=") so
# that its exit status is its own, gives up and removes nothing.
"$wine_sh" "$prefix" "$deaf_window" VARNO-CORVANE "Z:$work/deaf-ready" >"$work/deaf.out" 2>&1 &
deaf_pid=$!
wait_until "the deaf window did not come within $limit_s s" "$work/deaf.out" test -f "$work/deaf-ready"
status=0
run "$dir/Uninstall.exe" /S "_?=$location" || status=$?
[ "$status" = 3 ] || fail "the uninstaller's exit status is $status, not 3, with a copy that does not end"
for f in corvane.exe Uninstall.exe 0.wav Language/Eng.ini; do
    [ -f "$dir/$f" ] || fail "the uninstaller removed $f although it gave up"
done
[ -n "$(reg_value "$uninstall_key" InstallLocation)" ] || fail "the uninstaller removed its entry although it gave up"
run taskkill /IM deaf-window.exe >/dev/null 2>&1 || kill "$deaf_pid"
wait "$deaf_pid" || true

# --- Removal while the program runs. The uninstaller runs as a copy of
# itself and returns at once.
# The user has meanwhile ticked "Start with Windows" on the Advanced page.
run reg add "HKCU\\$run_key" /v VARNO_CORVANE /d "\"$exe\"" /f >/dev/null || fail "cannot set the Run value"
start_program 'UpdateTrayIcon'
run "$dir/Uninstall.exe" /S || fail "the uninstaller failed ($?)"
timeout "$limit_s" "$wine_sh" "$prefix" --wait || fail "the prefix's programs did not end within $limit_s s"
program_ended "the uninstaller"
left=$(cd "$dir" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./Corvane.ini " ] || fail "removal left $left"
settings_text | grep -q -x 'VAL_LANGUAGE=3' || fail "removal lost the user's settings: $(settings_text)"
[ ! -e "$menu" ] || fail "the Start-menu entry is still there"
[ -z "$(reg_value "$uninstall_key" InstallLocation)" ] || fail "the uninstall entry is still there"
[ -z "$(reg_value "$run_key" VARNO_CORVANE)" ] || fail "the Run value is still there"
echo "uninstalled while running: the program ended, only Corvane.ini is left"
