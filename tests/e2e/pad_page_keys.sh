#!/usr/bin/env bash
# With Klawisze=2 the arrows send Page Up and Page Down (keysyms Prior and
# Next) to the window the user works in.
source "$(dirname "$0")/lib.sh"

e2e_start_x openbox
start_receiver keyreceiver
start_pad x=400 y=300 szerokosc=300 wysokosc=150 Klawisze=2

for arrow in left right; do
  before="$(key_count "$RECEIVER_OUT")"
  click_pad "$pad" "$arrow"
  wait_until "the key of the $arrow arrow" keys_above "$RECEIVER_OUT" "$before"
done
send_marker "$RECEIVER_OUT"
keys_are "$RECEIVER_OUT" "Prior Next Home " ||
  fail "the two clicks gave: $(received_keys "$RECEIVER_OUT" | tr '\n' ' ')"
grep -qx focusout "$RECEIVER_OUT" && fail "the receiver lost the focus"
echo "pad_page_keys: the arrows gave Prior and Next"
