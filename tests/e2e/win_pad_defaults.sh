#!/usr/bin/env bash
# "&Ustawienia domyslne" from the window menu, opened with the mouse on the
# title-bar icon: the pad moves to 160,160, takes the default size, opacity
# and colour, stays on top and highlights the arrow under the pointer; the
# settings file is left as it was.
source "$(dirname "$0")/win_lib.sh"

e2e_start_x openbox
prepare_program
# Elsewhere, bigger, translucent, red, not on top, no highlight.
write_settings x=420 y=330 szerokosc=260 wysokosc=120 Przezroczystosc=200 Kolor=255 NaWierzchu=0 \
  AktywnoscKlawiszy=0
before="$(cat "$SETTINGS")"
start_program
pad="$(wait_pad)"
wait_until "the pad at 420,330" pad_geometry_is "420 330 260 120"
wait_until "the pad's opacity 200" opacity_is "$pad" 200

open_window_menu "$pad"
choose_menu_item u

# The change of the stay-on-top style gives the pad a new window.
wait_until "the pad at 160,160 with 124 x 54" pad_geometry_is "160 160 124 54"
pad="$(wait_pad)"
wait_until "the stay-on-top state" has_state "$pad" _NET_WM_STATE_ABOVE
wait_until "the pad to be opaque" opacity_is "$pad" none
[[ "$(cat "$SETTINGS")" == "$before" ]] || fail "the settings file changed: $(cat "$SETTINGS")"

# The application-workspace colour on the pad's surface once it is painted.
image="$E2E_TMP/pad.png"
wait_until "the pad painted in #ABABAB" window_shows "$pad" "$image" "#ABABAB"
artifact default "$image"

# The command turned the highlight on: the left arrow under the pointer turns
# red and dark red, and goes back to normal once the pointer has left the pad.
pointer_to "$pad" left
wait_until "the highlighted left arrow" window_shows "$pad" "$image" "#FF0000"
artifact highlight "$image"
xdotool mousemove 700 700
highlight_gone() {
  window_image "$pad" "$image" && ! image_has_color "$image" "#FF0000"
}
wait_until "the highlight to go" highlight_gone
program_running || fail "the program ended"
echo "win_pad_defaults: pad at $(outer_geometry "$pad"), state $(wm_state "$pad")"
