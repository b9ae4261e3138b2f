#!/usr/bin/env bash
# Every end that lets the program run code keeps the moved pad's place, as a
# close does, when the settings say to remember them, and exits 0: a signal
# the user or the session sent (no question even with the exit question on),
# xkill and the X server going away, and another client destroying the pad's
# window (the close query, then the end). A lock held by another and a
# settings file past the size bound give a clear error and change nothing.
source "$(dirname "$0")/win_lib.sh"

prepare_program

# start_moved: the program started at 200,150 and its pad moved to 300,250
# (by the window manager, as a drag would), with its window in PAD.
start_moved() {
  write_settings x=200 y=150 ZapPolozenie=1 PytajCzyWychodzic="${1:-0}" ZapamietywacUstawienia=1 \
    NaWierzchu=0
  start_program
  PAD="$(wait_window "Strzalik 2.1")"
  caught_up "$PAD"
  xdotool windowmove "$PAD" 300 250
  pad_moved() { [[ "$(window_position "$PAD")" == "300 250" ]]; }
  wait_until "the pad at 300,250" pad_moved
  caught_up "$PAD"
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

# xkill: the toolkit ends the process, which saves first.
start_moved
xkill -id "$PAD" >/dev/null
wait_exit
((PROGRAM_STATUS == 0)) || fail "xkill: exit code $PROGRAM_STATUS"
saved_place_is_kept "xkill"
echo "pad_ends: xkill saved the place, exit 0"


# The settings folder's lock held by another process for good: the close
# gives up on it after its bound with the error box that names the file,
# which stays as it was, and the pad stays.
start_moved 0
before="$(cat "$SETTINGS")"
# One process holds it, so that killing it frees the lock.
(
  exec 9<"$(dirname "$SETTINGS")"
  flock -x 9
  exec sleep 300
) &
holder=$!
lock_held() { ! flock -n -x "$(dirname "$SETTINGS")" true; }
wait_until "the lock to be held" lock_held
E2E_PIDS+=("$holder")
close_pad "$PAD"
error="$(wait_window strzalik)"
text="$(box_text "$error")"
grep -qF "Unable to write to $SETTINGS." <<<"$text" || fail "the error box says: $text"
press_in "$error" Return
wait_until "the error box to close" no_window strzalik
program_running || fail "the program ended after the failed save"
[[ "$(cat "$SETTINGS")" == "$before" ]] || fail "the locked file changed"
kill "$PROGRAM_PID"
wait_exit
kill "$holder"
echo "pad_ends: a held lock gave the error box naming the file, which stayed as it was"

# A settings file of 3 GB (sparse) is not read: the pad comes up with the
# defaults, the program says why on stderr, and the file is never written.
printf '[MainForm]\nx=300\n' >"$SETTINGS"
truncate -s 3G "$SETTINGS"
start_program
PAD="$(wait_window "Strzalik 2.1")"
grep -q "larger than 8 MiB" "$E2E_TMP/program.out" || fail "no word of the file's size"
close_pad "$PAD"
wait_window Confirm >/dev/null
press_in "$(window_by_name Confirm)" Return
error="$(wait_window strzalik)"
press_in "$error" Return
[[ "$(stat -c %s "$SETTINGS")" == 3221225472 ]] || fail "the large file's size changed"
head -c 17 "$SETTINGS" | cmp -s - <(printf '[MainForm]\nx=300\n') || fail "the large file changed"
kill -KILL "$PROGRAM_PID"
wait_exit
echo "pad_ends: a 3 GB settings file was neither read nor written"

# Last, the X server itself goes away: the toolkit ends the process, which
# saves first.
start_moved
kill "$XVFB_PID"
wait_exit
((PROGRAM_STATUS == 0)) || fail "the X server's end: exit code $PROGRAM_STATUS"
saved_place_is_kept "the X server's end"
echo "pad_ends: the X server's end saved the place, exit 0"
