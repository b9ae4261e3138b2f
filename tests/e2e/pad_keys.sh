#!/usr/bin/env bash
# Clicks and a hold on the pad's arrows reach the window the user works in,
# which keeps the keyboard focus throughout.
source "$(dirname "$0")/lib.sh"

e2e_start_x openbox
start_receiver keyreceiver
# A large pad for easy aim, a short repeat for a quick hold; off the taskbar.
start_pad x=400 y=300 szerokosc=300 wysokosc=150 IleCzekac=300 SzybkoscPowtorzen=50 \
  PokazNaPasku=0

# The pad never takes the focus: WM_HINTS input is False.
xprop -id "$pad" WM_HINTS | grep -q "Client accepts input or input focus: False" ||
  fail "the pad's WM_HINTS do not refuse the focus: $(xprop -id "$pad" WM_HINTS)"

pad_skips_taskbar() {
  xprop -id "$pad" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR
}
wait_until "the skip-taskbar state" pad_skips_taskbar
xprop -id "$pad" _NET_WM_STATE | grep -q SKIP_PAGER && fail "the pad is kept off the pager too"

# Each click, with any mouse button, gives one key at the release; the marker
# after it shows that no second key follows.
expected=""
for click in "left 1" "right 1" "left 3" "right 2"; do
  read -r arrow button <<<"$click"
  key="${arrow^}"
  before="$(key_count "$RECEIVER_OUT")"
  click_pad "$pad" "$arrow" "$button"
  wait_until "the $key key of button $button" keys_above "$RECEIVER_OUT" "$before"
  send_marker "$RECEIVER_OUT"
  expected+="$key Home "
done
keys_are "$RECEIVER_OUT" "$expected" ||
  fail "the clicks (left 1, right 1, left 3, right 2) gave: $(received_keys "$RECEIVER_OUT" | tr '\n' ' ')"

# A hold repeats: D 300, R 50 gives a key every 50 ms from 350 ms on, and one
# more at the release. A click on Left after it marks where the hold's keys
# end: the pad handles the release before that click.
before="$(key_count "$RECEIVER_OUT")"
pointer_to "$pad" right
xdotool mousedown 1
wait_until "three repeated Right keys" repeats_at_least "$RECEIVER_OUT" "$before" Right 3
xdotool mouseup 1
click_pad "$pad" left
wait_until "the Left key after the hold" last_key_is "$RECEIVER_OUT" Left
send_marker "$RECEIVER_OUT"
held="$(received_keys "$RECEIVER_OUT" | tail -n +$((before + 1)) | head -n -2)"
count="$(grep -cx Right <<<"$held")"
[[ "$(sort -u <<<"$held")" == Right ]] || fail "the hold gave other keys: $(tr '\n' ' ' <<<"$held")"
((count >= 4)) || fail "the hold gave $count keys"
[[ "$(received_keys "$RECEIVER_OUT" | tail -n 2 | tr '\n' ' ')" == "Left Home " ]] ||
  fail "the click after the hold gave: $(received_keys "$RECEIVER_OUT" | tail -n +$((before + 1)) | tr '\n' ' ')"
e2e_screenshot "after-hold"

grep -qx focusout "$RECEIVER_OUT" && fail "the receiver lost the focus"
[[ "$(xdotool getwindowfocus)" == "$((RECEIVER_WINDOW))" ]] || fail "the focus is not on the receiver"
program_running || fail "the program ended"
echo "pad_keys: clicks gave one key each; the hold gave $count Right keys"
