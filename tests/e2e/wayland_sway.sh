#!/usr/bin/env bash
# Under a wlroots compositor (headless sway) the pad's keys reach a native
# Wayland program, which keeps the focus: each click is one key, in order, a
# hold repeats, and the window menu and the configuration dialog still work;
# and an X program gets them too.
source "$(dirname "$0")/wayland/sway_lib.sh"

sway_start
start_native_receiver
prepare_program
write_settings x=700 y=60 szerokosc=300 wysokosc=150 IleCzekac=300 SzybkoscPowtorzen=50
export QT_LOGGING_RULES="strzalik.*=true"
start_program
pad="$(wait_pad)"
grep -q "backend: Wayland, keys through zwp_virtual_keyboard_v1" "$E2E_TMP/program.out" ||
  fail "the program did not take the virtual keyboard"
# Held on top it lies outside sway's layout, at its place from the settings.
sway_view_is "$pad" true && fail "sway lays out the pad held on top"
pad_rect="$(outer_geometry "$pad")"
[[ "$pad_rect" == "700 60 300 150" ]] || fail "the pad lies at $pad_rect, not at its place"
# The pad offers no Minimize in a Wayland session (sway has no minimized
# state): a click where the button would stand leaves it in sight, as the
# clicks below show.
sway_click_pad "$pad_rect" minimize
is_viewable "$pad" || fail "a click where Minimize would stand hid the pad"

receiver_focused() {
  [[ "$(grep -x 'focus\(in\|out\)' "$WL_OUT" | tail -n 1)" == focusin ]] &&
    sway_focused_is native-receiver
}
# sway makes the receiver's keyboard leave and enter once as the program's
# virtual keyboard joins the seat; from then on a click on the pad held on top
# takes no focus from it, not even for a moment.
wait_until "the receiver's focus" receiver_focused
settled="$(wc -l <"$WL_OUT")"

# One click, one key, in order.
expected=""
for arrow in left right right left; do
  sway_click_pad "$pad_rect" "$arrow"
  expected+="${arrow^} "
  wait_until "the keys $expected" keys_are "$WL_OUT" "$expected"
done
! grep -qx focusout < <(tail -n +$((settled + 1)) "$WL_OUT") ||
  fail "the receiver lost the focus at a click: $(tail -n +$((settled + 1)) "$WL_OUT" | tr '\n' ' ')"

# A hold repeats on the settings' schedule (a key every 50 ms after 300 ms),
# and gives one more key at the release.
before="$(key_count "$WL_OUT")"
sway_click_pad "$pad_rect" right press
wait_until "three repeated Right keys" repeats_at_least "$WL_OUT" "$before" Right 3
sway_click_pad "$pad_rect" right release
sway_click_pad "$pad_rect" left
wait_until "the Left key after the hold" last_key_is "$WL_OUT" Left
held="$(received_keys "$WL_OUT" | tail -n +$((before + 1)) | head -n -1)"
[[ "$(sort -u <<<"$held")" == Right ]] || fail "the hold gave other keys: $(tr '\n' ' ' <<<"$held")"
(($(wc -l <<<"$held") >= 4)) || fail "the hold gave $(wc -l <<<"$held") keys"
wait_until "the receiver to keep the focus after the hold" receiver_focused

# The window menu opens from the title-bar icon, and its Konfiguracja item
# opens the dialog, which takes keys and closes with Escape.
sway_click_pad "$pad_rect" icon
wait_until "the window menu" popup_window
xdotool key k
wait_until "the menu to close" no_popup
wait_until "the configuration dialog" sway_window_rect "Konfiguracja programu"
wait_until "the dialog to have the focus" sway_focused_is "Konfiguracja programu"
xdotool key Escape
dialog_closed() { ! sway_window_rect "Konfiguracja programu"; }
wait_until "the dialog to close" dialog_closed

# Keys still reach the receiver afterwards, once the user works in it again.
sway_click 200 200
wait_until "the receiver's focus" receiver_focused
before="$(received_keys "$WL_OUT" | tr '\n' ' ')"
sway_click_pad "$pad_rect" right
wait_until "a Right key after the dialog" keys_are "$WL_OUT" "${before}Right "
wait_until "the receiver to keep the focus at the end" receiver_focused

# An X program on Xwayland, which sway tiles beside the native one, gets the
# keys the same way once the user works in it.
start_receiver xreceiver
wait_until "sway to focus the X program" sway_focused_is xreceiver
read -r x_x x_y x_w x_h < <(sway_window_rect xreceiver)
sway_click $((x_x + x_w / 2)) $((x_y + x_h / 2))
sway_click_pad "$pad_rect" left
wait_until "a Left key at the X program" keys_are "$RECEIVER_OUT" "Left "
wait_until "the X program to keep the focus" sway_focused_is xreceiver
program_running || fail "the program ended"
