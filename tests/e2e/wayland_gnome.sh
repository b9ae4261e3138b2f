#!/usr/bin/env bash
# Under GNOME's compositor (headless mutter) with GNOME's real portal: the
# program asks the desktop for a keyboard at start, the user allows it in
# the desktop's dialog (through AT-SPI, as a screen reader's user would),
# and from then on each click on an arrow gives exactly its key, in order,
# to a native Wayland program, which keeps the focus; an X program gets them
# too, and once the user has gone back to the native program a click never
# activates the X window left behind. Refused in the dialog, the program
# says so and asks whether to ask again.
source "$(dirname "$0")/wayland/portal_lib.sh"

mutter_start
gnome_portal_start
start_native_receiver
prepare_program
write_settings x=700 y=60 szerokosc=300 wysokosc=150
export QT_LOGGING_RULES="strzalik.*=true"
start_program
pad="$(wait_pad)"
pad_rect="$(window_position "$pad") 300 150"

wait_until "the desktop's dialog" portal_dialog shown
portal_dialog allow || fail "the dialog could not be answered"
wait_until "the portal's session to start" route_is running

# The dialog had the focus a while: the native program has it again.
receiver_focused() {
  [[ "$(grep -x 'focus\(in\|out\)' "$WL_OUT" | tail -n 1)" == focusin ]]
}
wait_until "the native program's focus" receiver_focused
focus_changes="$(grep -cx 'focus\(in\|out\)' "$WL_OUT")"

expected=""
for arrow in left right right left; do
  mutter_click_pad "$pad_rect" "$arrow"
  expected+="${arrow^} "
  wait_until "the keys $expected" keys_are "$WL_OUT" "$expected"
done
(($(grep -cx 'focus\(in\|out\)' "$WL_OUT") == focus_changes)) ||
  fail "the native program's focus came and went: $(grep -x 'focus\(in\|out\)' "$WL_OUT" | tail -n 3 | tr '\n' ' ')"

# An X program, which the user then works in, gets the keys the same way.
start_receiver xreceiver
xdotool windowmove --sync "$RECEIVER_WINDOW" 40 500
read -r x y < <(window_position "$RECEIVER_WINDOW")
mutter_click $((x + 100)) $((y + 100))
wait_until "the X program's focus" focus_is "$RECEIVER_WINDOW"
mutter_click_pad "$pad_rect" right
wait_until "a Right key at the X program" keys_are "$RECEIVER_OUT" "Right "

# Back in the native program (mutter placed it at the upper left, the X one
# lies below it): the X server names no active window then, and a click on
# the pad gives the key to the native program without activating the X
# window the user left.
mutter_click 200 150
wait_until "the native program's focus again" receiver_focused
x_focus="$(grep -cx 'focus\(in\|out\)' "$RECEIVER_OUT")"
mutter_click_pad "$pad_rect" left
wait_until "the Left key at the native program" keys_are "$WL_OUT" "${expected}Left "
keys_are "$RECEIVER_OUT" "Right " || fail "the X program got: $(received_keys "$RECEIVER_OUT" | tr '\n' ' ')"
(($(grep -cx 'focus\(in\|out\)' "$RECEIVER_OUT") == x_focus)) || fail "the X window was activated"
receiver_focused || fail "the native program lost the focus"

kill "$PROGRAM_PID"
wait_exit_ok

# Refused in the desktop's dialog: the route says so, and the notice asks
# whether to ask again.
start_program
wait_until "the desktop's dialog" portal_dialog shown
portal_dialog cancel || fail "the dialog could not be cancelled"
wait_until "the refusal" route_is refused
text="$(box_text "$(wait_window Confirm)")"
[[ "$text" == *"Pulpit nie zezwolil programowi na zdalna interakcje:"*"Zapytac pulpit ponownie?"* ]] ||
  fail "the refusal's notice: $text"
kill "$PROGRAM_PID"
wait_exit_ok

echo "wayland_gnome: allowed through the desktop's dialog; each click one key, in order, at a native and an X program; no X window activated from a native one; a refusal in the dialog said"
