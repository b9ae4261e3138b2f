#!/usr/bin/env bash
# The configuration dialog from the pad's window menu: its opacity slider,
# moved with the keyboard, changes the pad at once and Cancel takes it back;
# its width slider with OK keeps the new width, which the settings file holds
# after the program has ended. An image of each of its four pages is kept.
source "$(dirname "$0")/win_lib.sh"

DIALOG_COLOR="#C8D9A6"  # the dialog's own pale green

e2e_start_x openbox
# The pad out of the dialog's way (the dialog opens at 221,192).
start_pad x=700 y=620 szerokosc=200 wysokosc=80 Przezroczystosc=200 NaWierzchu=0 \
  AutomatycznaRepetycja=1 PytajCzyWychodzic=1 ZapamietywacUstawienia=1
wait_until "the pad's opacity 200" opacity_is "$pad" 200

# page_image LABEL BEFORE: waits until the dialog shows something else than
# the image BEFORE (a page change is painted at once), keeps it as the page's
# artifact and prints its file.
page_image() {
  local file="$E2E_TMP/$1.png"
  wait_until "the page $1" window_changed "$dialog" "$2" "$file"
  artifact "$1" "$file"
  echo "$file"
}

# The first opening shows the page "Repetycja" with the focus on OK.
open_window_menu "$pad"
dialog="$(open_configuration)"
repetycja="$E2E_TMP/repetycja.png"
wait_until "the dialog painted" window_shows "$dialog" "$repetycja" "$DIALOG_COLOR"
artifact repetycja "$repetycja"

# Tab twice reaches the page control's tabs; Left goes a page back each time.
xdotool key Tab Tab Left
przezroczystosc="$(page_image przezroczystosc "$repetycja")"
xdotool key Left
page_image ustawienia "$przezroczystosc" >/dev/null
# Back on "Przezroczystosc", Tab gives the focus to its slider, the page's
# only control; Up goes 1 towards the top (60), Page Up 2.
xdotool key Right Tab Up
wait_until "the pad's opacity 199" opacity_is "$pad" 199
xdotool key Prior
wait_until "the pad's opacity 197" opacity_is "$pad" 197
[[ -n "$(window_by_name "Konfiguracja programu")" ]] || fail "the dialog closed"
xdotool key Escape
wait_until "the dialog to close" no_window "Konfiguracja programu"
wait_until "the pad's opacity 200 again" opacity_is "$pad" 200

# The second opening: the menu from the caption this time (a second click on
# the icon so soon could make a double click, which closes the pad). The
# dialog shows the page last shown, with the focus on its slider; Ctrl+Tab
# goes a page on, taking the focus to the first control of the new page:
# the check box "Repetycja", then the height slider.
open_window_menu_from_caption "$pad"
dialog="$(open_configuration)"
again="$E2E_TMP/again.png"
wait_until "the dialog painted" window_shows "$dialog" "$again" "$DIALOG_COLOR"
xdotool key ctrl+Tab
next="$E2E_TMP/next.png"
wait_until "the next page" window_changed "$dialog" "$again" "$next"
xdotool key ctrl+Tab
page_image rozmiar "$next" >/dev/null
# Tab from the height slider to the width slider; Right widens the pad by 1.
xdotool key Tab Right
wait_until "the pad 201 wide" pad_geometry_is "700 620 201 80"
xdotool key Return
wait_until "the dialog to close" no_window "Konfiguracja programu"
pad_geometry_is "700 620 201 80" || fail "OK did not keep the width: $(outer_geometry "$pad")"
opacity_is "$pad" 200 || fail "the pad's opacity changed: $(pad_opacity "$pad")"

# Closing asks first; Enter answers Yes and the settings are written.
close_pad_confirmed "$pad"
wait_exit_ok
grep -qx "szerokosc=201" "$SETTINGS" || fail "the width is not kept: $(cat "$SETTINGS")"
grep -qx "Przezroczystosc=200" "$SETTINGS" || fail "the opacity is not kept: $(cat "$SETTINGS")"
echo "win_config: opacity 199, 197 and back to 200 on Cancel; width 201 kept with OK"
