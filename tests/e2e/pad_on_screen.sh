#!/usr/bin/env bash
# A saved place far beyond a 1280x800 screen (a monitor that is gone, a
# lower resolution) brings the pad whole onto the screen at start, and the
# settings file is not rewritten for it.
source "$(dirname "$0")/lib.sh"

E2E_SCREEN=1280x800x24 e2e_start_x openbox
prepare_program
write_settings x=5000 y=5000
cp "$SETTINGS" "$E2E_TMP/saved.ini"
start_program
pad="$(wait_pad)"

whole_on_screen() {
  local x y w h
  read -r x y < <(window_position "$pad")
  w="$(window_width "$pad")"
  h="$(window_height "$pad")"
  ((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 800))
}
wait_until "the pad whole on the screen (at $(window_position "$pad"))" whole_on_screen
e2e_screenshot "placed"
cmp -s "$SETTINGS" "$E2E_TMP/saved.ini" || fail "the start rewrote the settings file: $(cat "$SETTINGS")"
program_running || fail "the program ended"
echo "pad_on_screen: the pad stands at $(window_position "$pad"), $(window_width "$pad")x$(window_height "$pad")"
