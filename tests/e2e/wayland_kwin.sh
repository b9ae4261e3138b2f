#!/usr/bin/env bash
# Under KWin the pad's keys reach a native Wayland program through fake
# input, granted by the program's desktop entry; the program keeps the focus
# (KWin honours the pad's refusal of it). A copy of the program that the
# entry does not name is refused, and keeps to XTest.
source "$(dirname "$0")/wayland/kwin_lib.sh"

prepare_program
write_settings x=400 y=300 szerokosc=300 wysokosc=150
kwin_start "$PROGRAM"
export QT_LOGGING_RULES="strzalik.*=true"

# Refused: the same program from another folder.
mkdir -p "$E2E_TMP/other"
cp "$PROGRAM" "$SETTINGS" "$E2E_TMP/other/"
other_log="$E2E_TMP/other.out"
"$E2E_TMP/other/strzalik" >"$other_log" 2>&1 &
other_pid=$!
E2E_PIDS+=("$other_pid")
wait_until "the refused copy's choice" grep -q "backend: " "$other_log"
grep -q "backend: X11 (KWin has not granted fake input)" "$other_log" ||
  fail "the copy without an entry: $(grep backend: "$other_log")"
stop_processes "$other_pid"

start_native_receiver

start_program
wait_until "the program's choice" grep -q "backend: " "$E2E_TMP/program.out"
grep -q "backend: Wayland, keys through org_kde_kwin_fake_input" "$E2E_TMP/program.out" ||
  fail "the installed program was not granted fake input: $(grep backend: "$E2E_TMP/program.out")"
pad="$(wait_pad)"

expected=""
for arrow in left right right left; do
  click_pad "$pad" "$arrow"
  expected+="${arrow^} "
  wait_until "the keys $expected" keys_are "$WL_OUT" "$expected"
done
grep -qx focusout "$WL_OUT" && fail "the native receiver lost the focus"
program_running || fail "the program ended"
