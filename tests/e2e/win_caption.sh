#!/usr/bin/env bash
# The pad's caption under openbox answers as a classic one: a quick click on
# it moves nothing and leaves no move running, nor does a quick drag once
# let go (the pad moves no further than the drag), so a right click next opens
# the window menu at the pointer with the pad where it was; a double click on
# the icon closes the pad through the close question.
source "$(dirname "$0")/win_lib.sh"

e2e_start_x openbox
prepare_program
write_settings x=300 y=400 NaWierzchu=1 PytajCzyWychodzic=1 ZapamietywacUstawienia=0
start_program
pad="$(wait_pad)"
place="$(outer_geometry "$pad")"

# The click, then the pointer far away: a move left running would take the
# pad along. Openbox has read the pointer's motion once it answers again.
click_pad "$pad" caption
xdotool mousemove 900 900
wait_until "openbox's event loop" e2e_wm_answers 2
wait_until "openbox's event loop" e2e_wm_answers 1
[[ "$(outer_geometry "$pad")" == "$place" ]] || fail "the click moved the pad: $(outer_geometry "$pad")"

# A quick drag, let go before openbox takes the pointer: the pad moves no
# further than the drag's 20 pixels, and the pointer going far away
# afterwards leaves it there.
pointer_to "$pad" caption
xdotool mousedown 1 mousemove_relative 20 0 mouseup 1
xdotool mousemove 900 900
wait_until "openbox's event loop" e2e_wm_answers 2
wait_until "openbox's event loop" e2e_wm_answers 1
read -r pad_x pad_y _ <<<"$place"
read -r x y _ <<<"$(outer_geometry "$pad")"
((x >= pad_x && x <= pad_x + 20 && y == pad_y)) ||
  fail "after a quick drag of 20 pixels from $place the pad lies at $x,$y"
xdotool windowmove --sync "$pad" "$pad_x" "$pad_y"
wait_until "the pad back at its place" test "$(outer_geometry "$pad")" == "$place"

open_window_menu_from_caption "$pad"
menu="$(popup_window)"
read -r menu_x menu_y _ <<<"$(outer_geometry "$menu")"
read -r pad_x pad_y _ <<<"$place"
read -r caption_x caption_y < <(pad_spot "$pad" caption)
((menu_x == pad_x + caption_x && menu_y == pad_y + caption_y)) ||
  fail "the menu opened at $menu_x,$menu_y, not at the pointer"
[[ "$(outer_geometry "$pad")" == "$place" ]] || fail "the pad moved: $(outer_geometry "$pad")"
window_image "$menu" "$E2E_TMP/menu.png" && artifact menu "$E2E_TMP/menu.png"
xdotool key Escape
wait_until "the menu to close" no_popup

# Two clicks on the icon within the double-click time: the first opens the
# menu, the second closes the pad, which asks first.
pointer_to "$pad" icon
xdotool click --repeat 2 --delay 100 1
box="$(wait_window Confirm)"
wait_until "the menu to close" no_popup
window_image "$box" "$E2E_TMP/confirm.png" && artifact confirm "$E2E_TMP/confirm.png"
xdotool key Return
wait_exit
((PROGRAM_STATUS == 0)) || fail "the program ended with $PROGRAM_STATUS"
echo "win_caption: a click on the caption moved nothing, a right click opened the menu at the pointer, a double click on the icon asked and closed"
