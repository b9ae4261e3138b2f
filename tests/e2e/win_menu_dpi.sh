#!/usr/bin/env bash
# At 192 dots per inch (Xft.dpi) the pad keeps its 96-dpi pixels, and so does
# its window menu: the same size as at 96 dpi, not the style's doubled margins
# beside a stamp-sized pad. Pictures of both menus are kept.
source "$(dirname "$0")/win_lib.sh"

e2e_start_x openbox
prepare_program
write_settings x=100 y=100 szerokosc=124 wysokosc=54

# measure DPI: SIZES becomes "PAD_W PAD_H MENU_W MENU_H" with the program
# started at that resolution.
measure() {
  echo "Xft.dpi: $1" | xrdb -merge
  start_program
  local pad menu
  pad="$(wait_pad)"
  open_window_menu "$pad"
  menu="$(popup_window)"
  window_image "$menu" "$E2E_TMP/menu.png" && artifact "window-menu-$1dpi" "$E2E_TMP/menu.png"
  SIZES="$(window_width "$pad") $(window_height "$pad") $(window_width "$menu") $(window_height "$menu")"
  xdotool key Escape
  wait_until "the menu to close" no_popup
  kill "$PROGRAM_PID"
  wait_exit
}

measure 96
at96="$SIZES"
measure 192
[[ "$SIZES" == "$at96" ]] ||
  fail "pad and window menu (w h w h): $SIZES at 192 dpi, $at96 at 96 dpi"
echo "win_menu_dpi: pad and window menu $at96 at 96 and at 192 dpi"
