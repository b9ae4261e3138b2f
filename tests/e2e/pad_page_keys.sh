#!/usr/bin/env bash
# With Klawisze=2 the arrows send Page Up and Page Down (keysyms Prior and
# Next) to the window the user works in.
source "$(dirname "$0")/lib.sh"

e2e_start_x openbox
start_receiver keyreceiver
prepare_program
write_settings x=400 y=300 szerokosc=300 wysokosc=150 Klawisze=2 PytajCzyWychodzic=0 \
  ZapamietywacUstawienia=0
start_program
pad="$(wait_window "Strzalik 2.1")"

keys_so_far() {
  received_keys "$RECEIVER_OUT" | wc -l
}
keys_above() {
  (($(keys_so_far) > $1))
}
for arrow in left right; do
  read -r x y < <(arrow_point "$pad" "$arrow")
  before="$(keys_so_far)"
  xdotool mousemove --window "$pad" "$x" "$y" click 1
  wait_until "the key of the $arrow arrow" keys_above "$before"
done
send_marker "$RECEIVER_OUT"
got="$(received_keys "$RECEIVER_OUT" | tr '\n' ' ')"
[[ "$got" == "Prior Next Home " ]] || fail "the two clicks gave: $got"
grep -qx focusout "$RECEIVER_OUT" && fail "the receiver lost the focus"
echo "pad_page_keys: the arrows gave $got"
