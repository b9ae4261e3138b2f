#!/usr/bin/env bash
# The portal's route in the cases GNOME's real portal cannot show
# unattended, with a stand-in portal under headless mutter: a refusal (the
# notice asks whether to ask again; Yes asks, and the grant sends the keys
# through the portal), a session the desktop closes (keys go by XTest again,
# to X programs, a key queued behind one on its way among them), and a
# version 2 portal whose restore token is kept in a file of its own and sent
# back at the next start, the settings file left as it was and the token
# never logged; the session closed at the end; and a portal that fails,
# whose error the notice names.
source "$(dirname "$0")/wayland/portal_lib.sh"

mutter_start
test_portal_start 1
# An X program the user works in: XTest's keys reach it.
start_receiver xreceiver
xdotool windowmove --sync "$RECEIVER_WINDOW" 40 500
read -r x y < <(window_position "$RECEIVER_WINDOW")
work_in_x_program() {
  mutter_click $((x + 100)) $((y + 100))
  wait_until "the X program's focus" focus_is "$RECEIVER_WINDOW"
}

prepare_program
write_settings x=700 y=60 szerokosc=300 wysokosc=150
settings_before="$(cat "$SETTINGS")"
export QT_LOGGING_RULES="strzalik.*=true"

# Refused: the notice says why and how to allow it, and asks.
test_portal answer refuse
start_program
pad="$(wait_pad)"
pad_rect="$(window_position "$pad") 300 150"
wait_until "the refusal" route_is refused
text="$(box_text "$(wait_window Confirm)")"
[[ "$text" == *"Pulpit nie zezwolil programowi na zdalna interakcje: strzalki dotra tylko do programow X11"*"w oknie pulpitu wlacz zdalna interakcje i wybierz Udostepnij. Zapytac pulpit ponownie?"* ]] ||
  fail "the refusal's notice: $text"

# Yes asks again, and this time the desktop grants the keyboard.
test_portal answer grant
press_in "$(wait_window Confirm)" Return
wait_until "a second session" portal_said CreateSession 2
wait_until "the portal's session to start" route_is running
work_in_x_program
for arrow in left right left; do mutter_click_pad "$pad_rect" "$arrow"; done
wait_until "three keys through the portal" portal_keys_are "Left Right Left "
portal_said overlap 0 || fail "a key event went out before the one before it was taken"
keys_are "$RECEIVER_OUT" "" || fail "XTest sent keys too: $(received_keys "$RECEIVER_OUT" | tr '\n' ' ')"

# The desktop closes the session: the notice says so, and without asking
# again the keys go by XTest, to the X program.
test_portal close
wait_until "the end of the session" route_is closed
text="$(box_text "$(wait_window Confirm)")"
[[ "$text" == *"Pulpit zakonczyl zdalna interakcje programu: od teraz strzalki dotra tylko do programow X11"*"Zapytac pulpit ponownie?"* ]] ||
  fail "the end's notice: $text"
press_in "$(wait_window Confirm)" Escape
wait_until "the notice to close" no_window Confirm
work_in_x_program
mutter_click_pad "$pad_rect" right
wait_until "the key by XTest" keys_are "$RECEIVER_OUT" "Right "
portal_keys_are "Left Right Left " || fail "the closed session got keys: $(portal_keys)"
kill "$PROGRAM_PID"
wait_exit_ok

# The desktop ends the session while a key is on its way: the key it took
# is not sent again, and the one queued behind it goes by XTest instead of
# being lost.
start_program
pad="$(wait_pad)"
wait_until "the portal's session to start" route_is running
work_in_x_program
test_portal close at-press
for arrow in left right; do mutter_click_pad "$pad_rect" "$arrow"; done
wait_until "the end of the session" route_is closed
wait_until "the queued key by XTest" keys_are "$RECEIVER_OUT" "Right Right "
[[ "$(grep '^key ' "$PORTAL_OUT" | tail -n 1)" == "key 65361 pressed" ]] ||
  fail "the portal was given after the press: $(grep '^key ' "$PORTAL_OUT" | tail -n 3 | tr '\n' ' ')"
press_in "$(wait_window Confirm)" Escape
wait_until "the notice to close" no_window Confirm
kill "$PROGRAM_PID"
wait_exit_ok

# A version 2 portal: the program asks to keep the permission, keeps the
# token it gets in a file of its own, and sends it back at the next start.
stop_processes "$TEST_PORTAL_PID"
rm -f "$PORTAL_OUT" "$E2E_TMP/test-portal.in"
test_portal_start 2
token_file="$E2E_TMP/app/strzalik.restore-token"
token_kept_is() {
  [[ "$(cat "$token_file" 2>/dev/null)" == "$1" ]]
}
for run in 1 2; do
  test_portal answer grant "token-of-run-$run"
  start_program
  wait_until "the portal's session to start" route_is running
  wait_until "the token kept" token_kept_is "token-of-run-$run"
  [[ "$(stat -c %a "$token_file")" == 600 ]] || fail "the token's file is $(stat -c %a "$token_file")"
  if grep -q token-of-run "$E2E_TMP/program.out"; then fail "the token was logged"; fi
  kill "$PROGRAM_PID"
  wait_exit_ok
done
grep -x 'SelectDevices .*' "$PORTAL_OUT" >"$E2E_TMP/selections"
[[ "$(cat "$E2E_TMP/selections")" == "SelectDevices types=1 persist_mode=2
SelectDevices types=1 persist_mode=2 restore_token=token-of-run-1" ]] ||
  fail "the selections were: $(cat "$E2E_TMP/selections")"
portal_said Close 2 || fail "the sessions were not closed at the end"

# A portal that fails: the notice names its error; the token stays kept.
test_portal answer fail
start_program
wait_until "the failure" route_is failed
text="$(box_text "$(wait_window Confirm)")"
[[ "$text" == *"Pulpit nie udostepnil programowi klawiatury (org.freedesktop.portal.Error.Failed): strzalki dotra tylko do programow X11"* ]] ||
  fail "the failure's notice: $text"
press_in "$(wait_window Confirm)" Escape
token_kept_is token-of-run-2 || fail "the token was lost: $(cat "$token_file")"
kill "$PROGRAM_PID"
wait_exit_ok
[[ "$(cat "$SETTINGS")" == "$settings_before" ]] || fail "the settings file changed"
echo "wayland_portal_cases: a refusal asked again and granted, a closed session back to XTest, a version 2 portal's token kept and sent back, a failure named"
