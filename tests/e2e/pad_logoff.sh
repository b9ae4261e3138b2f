#!/usr/bin/env bash
# A log-off through a session manager (XSMP, a small one of the tests' own):
# the exit question is asked once, only after the manager lets the program
# ask; Yes saves the moved pad's place and the manager's "die" ends the
# program with 0, without a second question; No cancels the log-off and
# writes nothing; a log-off that allows no question ends the program with
# the save and no question.
source "$(dirname "$0")/win_lib.sh"

e2e_start_x openbox
prepare_program

SM_IN="$E2E_TMP/sm.in"
SM_OUT="$E2E_TMP/sm.out"
mkfifo "$SM_IN"
"$E2E_BUILD/tests/e2e/xsmp_manager" <"$SM_IN" >"$SM_OUT" 2>&1 &
E2E_PIDS+=($!)
exec 7>"$SM_IN"
wait_until "the session manager" grep -q '^SESSION_MANAGER=' "$SM_OUT"
export SESSION_MANAGER
SESSION_MANAGER="$(sed -n 's/^SESSION_MANAGER=//p' "$SM_OUT")"

sm_said() { grep -qx "$1" "$SM_OUT"; }
sm_lines() { grep -cx "$1" "$SM_OUT" || true; }

# start_moved QUESTION: the program, registered with the manager, its pad
# moved from 200,150 to 300,250 and the move read by the program (it has
# answered a click that came after it).
start_moved() {
  write_settings x=200 y=150 ZapPolozenie=1 PytajCzyWychodzic="$1" ZapamietywacUstawienia=1 \
    NaWierzchu=0
  local registered
  registered="$(sm_lines registered)"
  start_program
  pad="$(wait_window "Strzalik 2.1")"
  more_registered() { (($(sm_lines registered) > registered)); }
  wait_until "the program to register with the manager" more_registered
  caught_up "$pad"
  xdotool windowmove "$pad" 300 250
  pad_moved() { [[ "$(window_position "$pad")" == "300 250" ]]; }
  wait_until "the pad at 300,250" pad_moved
  caught_up "$pad"
}

# Yes: one question, after the leave to ask; saved; ended by the "die".
start_moved 1
echo "logoff any" >&7
box="$(wait_window Confirm)"
sm_said interact-request || fail "the question came without the manager's leave"
press_in "$box" Return
wait_exit_ok
sm_said die || fail "the manager did not end the session: $(tr '\n' ' ' <"$SM_OUT")"
no_window Confirm || fail "the question came a second time"
grep -qx "x=300" "$SETTINGS" && grep -qx "y=250" "$SETTINGS" || fail "not saved: $(cat "$SETTINGS")"
echo "pad_logoff: one question after the leave to ask, saved, exit 0"

# No: the log-off is cancelled, nothing is written, the pad stays.
start_moved 1
before="$(cat "$SETTINGS")"
echo "logoff any" >&7
box="$(wait_window Confirm)"
# Counted once the box is up: its own request came before it.
requests="$(sm_lines interact-request)"
press_in "$box" Escape
wait_until "the log-off to be cancelled" sm_said "shutdown-cancelled"
(($(sm_lines interact-request) == requests)) || fail "No asked to interact again"
sm_said "interact-done cancel" || fail "No did not cancel the log-off in its answer"
program_running || fail "No ended the program"
[[ "$(cat "$SETTINGS")" == "$before" ]] || fail "No wrote the settings file"
kill "$PROGRAM_PID"
wait_exit
echo "pad_logoff: No cancelled the log-off in its answer and wrote nothing"

# A log-off that allows no question: none is asked, the place is saved.
start_moved 1
die_count="$(sm_lines die)"
requests="$(sm_lines interact-request)"
echo "logoff none" >&7
wait_exit_ok
(($(sm_lines die) > die_count)) || fail "the manager did not end the session"
(($(sm_lines interact-request) == requests)) ||
  fail "the program asked to interact when it was not allowed"
grep -qx "x=300" "$SETTINGS" && grep -qx "y=250" "$SETTINGS" || fail "not saved: $(cat "$SETTINGS")"
echo "pad_logoff: a log-off without questions saved, exit 0"
