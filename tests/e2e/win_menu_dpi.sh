#!/usr/bin/env bash
# At 192 dots per inch (Xft.dpi, the X setting of 200 %) the whole program is
# at twice its 96-dpi size, as the desktop's other programs are: the pad of
# the settings' 124 x 54 is 248 x 108 on the screen, at twice the settings'
# place, its window menu twice as large; the settings file keeps the 96-dpi
# values. On a small screen (1366 x 768 at 200 % is 683 x 384 logical) the
# configuration dialog, whose design place would put its OK and Cancel below
# the screen's edge, opens whole on the screen. The about box is twice its
# 305 x 195, and the close question speaks in the same scale as its buttons.
# QT_SCREEN_SCALE_FACTORS gives the same pad. Pictures of the pad, the menu,
# the dialog, the about box and the question are kept.
E2E_SCREEN=1366x768x24
source "$(dirname "$0")/win_lib.sh"

e2e_start_x openbox
prepare_program

# measure DPI: SIZES becomes "PAD_X PAD_Y PAD_W PAD_H MENU_W MENU_H" with the
# program started at that resolution; the pad is left open.
measure() {
  echo "Xft.dpi: $1" | xrdb -merge
  E2E_SCALE=$(($1 / 96))
  write_settings x=100 y=100 szerokosc=124 wysokosc=54 Kolor=-16777204 ZapamietywacUstawienia=1 \
    ZapPolozenie=1
  start_program
  local menu
  pad="$(wait_pad)"
  wait_until "the pad painted" window_shows "$pad" "$E2E_TMP/pad.png" "#ABABAB"
  artifact "pad-$1dpi" "$E2E_TMP/pad.png"
  open_window_menu "$pad"
  menu="$(popup_window)"
  window_image "$menu" "$E2E_TMP/menu.png" && artifact "window-menu-$1dpi" "$E2E_TMP/menu.png"
  SIZES="$(outer_geometry "$pad") $(window_width "$menu") $(window_height "$menu")"
  xdotool key Escape
  wait_until "the menu to close" no_popup
}

# stop: SIGTERM, which saves the settings as a close would.
stop() {
  kill "$PROGRAM_PID"
  wait_exit_ok
}

measure 96
read -r _ _ pad_w pad_h menu_w menu_h <<<"$SIZES"
stop
measure 192
read -r x y w h mw mh <<<"$SIZES"
[[ "$x $y $w $h" == "200 200 248 108" ]] ||
  fail "the pad at 192 dpi is $w x $h at $x,$y, not 248 x 108 at 200,200"
((pad_w == 124 && pad_h == 54)) || fail "the pad at 96 dpi is $pad_w x $pad_h"
# The menu's text is laid out at each size's own font metrics: a pixel or
# two either way.
((mw >= 2 * menu_w - 4 && mw <= 2 * menu_w + 4 && mh >= 2 * menu_h - 4 && mh <= 2 * menu_h + 4)) ||
  fail "the window menu is $mw x $mh at 192 dpi, $menu_w x $menu_h at 96 dpi"

# The dialog, opened where its design puts it (221,192: 442,384 on the
# screen), would reach below the screen's 768 rows. The menu from the caption:
# a second click on the icon so soon after the first would be a double click.
open_window_menu_from_caption "$pad"
dialog="$(open_configuration)"
frame="$(root_child "$dialog")"
read -r dx dy dw dh <<<"$(outer_geometry "$frame")"
read -r _ _ cw ch <<<"$(outer_geometry "$dialog")"
window_image "$dialog" "$E2E_TMP/dialog.png" && artifact "dialog-192dpi" "$E2E_TMP/dialog.png"
[[ "$cw $ch" == "598 668" ]] || fail "the dialog at 192 dpi is $cw x $ch, not 598 x 668"
((dx >= 0 && dy >= 0 && dx + dw <= 1366 && dy + dh <= 768)) ||
  fail "the dialog's frame $dw x $dh at $dx,$dy is not whole on the 1366 x 768 screen"
# The page "Ustawienia", whose check boxes' captions were cut off when only
# the fonts grew.
xdotool key Tab Tab Left Left
wait_until "the page Ustawienia" window_changed "$dialog" "$E2E_TMP/dialog.png" "$E2E_TMP/page.png"
artifact "dialog-ustawienia-192dpi" "$E2E_TMP/page.png"
xdotool key Escape
wait_until "the dialog to close" no_window "Konfiguracja programu"

box="$(open_about_box "$pad")"
read -r _ _ aw ah <<<"$(outer_geometry "$box")"
sleep 1  # a few steps of the credits
window_image "$box" "$E2E_TMP/about.png" && artifact "about-192dpi" "$E2E_TMP/about.png"
[[ "$aw $ah" == "610 390" ]] || fail "the about box at 192 dpi is $aw x $ah, not 610 x 390"
close_about_box "$box"

# The question at the close, answered Yes: the close saves.
stop
sed -i 's/^PytajCzyWychodzic=0$/PytajCzyWychodzic=1/' "$SETTINGS"
start_program
pad="$(wait_pad)"
caught_up "$pad"
close_pad "$pad"
question="$(wait_window Confirm)"
wait_until "the question painted" window_image "$question" "$E2E_TMP/confirm.png"
artifact "confirm-192dpi" "$E2E_TMP/confirm.png"
press_in "$question" Return
wait_exit_ok
[[ "$(grep -E '^(x|y|szerokosc|wysokosc)=' "$SETTINGS" | sort | tr '\n' ' ')" == \
  "szerokosc=124 wysokosc=54 x=100 y=100 " ]] ||
  fail "the settings saved at 192 dpi: $(grep -E '^(x|y|szerokosc|wysokosc)=' "$SETTINGS")"
# The factor set for the program's toolkit alone, per screen, at 96 dpi.
echo "Xft.dpi: 96" | xrdb -merge
QT_SCREEN_SCALE_FACTORS=2 start_program
pad="$(wait_pad)"
[[ "$(outer_geometry "$pad")" == "200 200 248 108" ]] ||
  fail "the pad with QT_SCREEN_SCALE_FACTORS=2 is $(outer_geometry "$pad"), not 248 x 108 at 200,200"
stop

echo "win_menu_dpi: pad $w x $h at $x,$y and menu $mw x $mh at 192 dpi" \
  "($pad_w x $pad_h, menu $menu_w x $menu_h at 96 dpi); dialog $cw x $ch in a frame at $dx,$dy;" \
  "about box $aw x $ah"
