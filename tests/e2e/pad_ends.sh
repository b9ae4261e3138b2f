#!/usr/bin/env bash
# Every end that lets the program run code keeps the moved pad's place, as a
# close does, when the settings say to remember them: a signal the user or
# the session sent (exit 0, no question even with the exit question on), the
# X server going away and xkill (the toolkit's exit), and another client
# destroying the pad's window (the close query, then the end).
source "$(dirname "$0")/lib.sh"

prepare_program

# start_moved: the program started at 200,150 and its pad moved to 300,250
# (by the window manager, as a drag would), with its window in PAD.
start_moved() {
  write_settings x=200 y=150 ZapPolozenie=1 PytajCzyWychodzic="${1:-0}" ZapamietywacUstawienia=1 \
    NaWierzchu=0
  start_program
  PAD="$(wait_window "Strzalik 2.1")"
  xdotool windowmove "$PAD" 300 250
  pad_moved() { [[ "$(window_position "$PAD")" == "300 250" ]]; }
  wait_until "the pad at 300,250" pad_moved
}

saved_place_is_kept() {
  grep -qx "x=300" "$SETTINGS" && grep -qx "y=250" "$SETTINGS" ||
    fail "$1: the place was not saved: $(tr '\n' ' ' <"$SETTINGS")"
}

e2e_start_x openbox
XVFB_PID="${E2E_PIDS[0]}"
for signal in TERM HUP INT; do
  start_moved 1
  kill -s "$signal" "$PROGRAM_PID"
  wait_exit
  ((PROGRAM_STATUS == 0)) || fail "SIG$signal: exit code $PROGRAM_STATUS"
  no_window Confirm || fail "SIG$signal asked the exit question"
  saved_place_is_kept "SIG$signal"
  echo "pad_ends: SIG$signal saved the place, exit 0"
done

# Another client destroys the pad's window: the program ends as a close does.
start_moved
xdotool windowclose "$PAD" 2>/dev/null || true
wait_exit
((PROGRAM_STATUS == 0)) || fail "destroyed window: exit code $PROGRAM_STATUS"
saved_place_is_kept "destroyed window"
echo "pad_ends: the destroyed window ended the program and saved the place"

# xkill, then the X server itself going away: the toolkit ends the process,
# which saves first.
start_moved
xkill -id "$PAD" >/dev/null
wait_exit
saved_place_is_kept "xkill"
echo "pad_ends: xkill saved the place (exit $PROGRAM_STATUS)"

start_moved
kill "$XVFB_PID"
wait_exit
saved_place_is_kept "the X server's end"
echo "pad_ends: the X server's end saved the place (exit $PROGRAM_STATUS)"
