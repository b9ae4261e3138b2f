#!/usr/bin/env bash
# The dialogs carry a Close button only, and the boxes that the configuration
# dialog opens come up above it, whole and with the keyboard, with the pad
# (on top by its settings) set aside while the dialog is open: an invalid number in "Ile czekac by
# powtorzyc" and the restart question after a change of the taskbar option.
# Screenshots of each window are kept.
source "$(dirname "$0")/win_lib.sh"

# The window's id as a plain number, whatever the tool printed.
as_number() { printf '%d' "$1"; }

# stacked_above A B: A comes after B in _NET_CLIENT_LIST_STACKING (bottom to top).
stacked_above() {
  local list a b i=0 pa=-1 pb=-1 w
  list="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/,/ /g')"
  a="$(as_number "$1")"
  b="$(as_number "$2")"
  for w in $list; do
    (($(as_number "$w") == a)) && pa=$i
    (($(as_number "$w") == b)) && pb=$i
    i=$((i + 1))
  done
  ((pa >= 0 && pb >= 0 && pa > pb))
}

# on_screen WINDOW: the whole window lies on the 1280 x 1024 screen.
on_screen() {
  local x y w h
  read -r x y w h <<<"$(outer_geometry "$1")"
  ((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 1024))
}

# Close only: neither minimising nor maximising is among the actions the
# window manager allows.
close_only() {
  local actions
  actions="$(xprop_value "$1" _NET_WM_ALLOWED_ACTIONS)"
  grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "$2 cannot be closed: $actions"
  ! grep -qE '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)' <<<"$actions" ||
    fail "$2 allows: $actions"
}

# check_box NAME LABEL: the box opened above the dialog, whole, with the
# keyboard; prints its id.
check_box() {
  local box
  box="$(wait_window "$1")"
  wait_until "$2 above the dialog" stacked_above "$box" "$dialog"
  on_screen "$box" || fail "$2 is not whole on the screen: $(outer_geometry "$box")"
  wait_until "the keyboard in $2" focus_is "$box"
  window_image "$box" "$E2E_TMP/$2.png"
  artifact "$2" "$E2E_TMP/$2.png"
  e2e_screenshot "$2-screen"
  echo "$box"
}

e2e_start_x openbox
start_pad x=600 y=700 NaWierzchu=1 AutomatycznaRepetycja=1 PokazNaPasku=1
window_image "$pad" "$E2E_TMP/pad.png" && artifact pad "$E2E_TMP/pad.png"

open_window_menu "$pad"
dialog="$(open_configuration)"
# While a modal window is open the pad is not held above other windows.
wait_until "the pad set aside for the dialog" pad_set_aside "$pad"

close_only "$dialog" "the dialog"
window_image "$dialog" "$E2E_TMP/dialog.png" && artifact dialog "$E2E_TMP/dialog.png"

# On the first page shown, "Repetycja": Tab from OK past Cancel, the tabs and
# the check box to "Ile czekac by powtorzyc", and an invalid number there.
xdotool key Tab Tab Tab Tab ctrl+a
xdotool type 1500ms
# Back to the tabs, to "Ustawienia", its fifth check box (the taskbar option)
# toggled, and Enter for OK.
xdotool key shift+Tab shift+Tab Left Left Tab Tab Tab Tab Tab space Return

box="$(check_box strzalik message)"
press_in "$box" Return
box="$(check_box Confirm restart-question)"
press_in "$box" Escape # No: the program goes on
wait_until "the dialog to close" no_window "Konfiguracja programu"
program_running || fail "the program ended"

# The about box: Close only, too.
about="$(open_about_box "$pad")"
close_only "$about" "the about box"
window_image "$about" "$E2E_TMP/about.png" && artifact about "$E2E_TMP/about.png"
close_about_box "$about"
echo "win_boxes_above: boxes above the dialog; dialogs with Close only"
