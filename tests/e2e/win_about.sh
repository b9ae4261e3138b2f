#!/usr/bin/env bash
# Ctrl with a right click on the uncovered corner of Panel1 opens the about
# box, whose strip scrolls the credits; its OK button closes it and the pad
# goes on running.
source "$(dirname "$0")/win_lib.sh"

STRIP="161x73+16+80"  # PaintBox1 in the box's client area
LINE0_COLOR="#FF0000" # the first credit line is red
BOX_FACE="#F0F0F0"    # clBtnFace, the box's background

e2e_start_x openbox
start_pad x=600 y=250 szerokosc=124 wysokosc=54

box="$(open_about_box "$pad")"
[[ "$(outer_geometry "$box" | cut -d' ' -f3-)" == "305 195" ]] ||
  fail "the box's client area is $(outer_geometry "$box")"

# The credits come up from below the strip, one pixel a step: the red first
# line, then the black ones; the rest of the strip keeps the box's face
# colour, and the text goes on moving.
first="$E2E_TMP/first.png"
first_lines_shown() {
  window_shows "$box" "$first" "$LINE0_COLOR" "$STRIP" && image_has_dark "$first" "$STRIP"
}
wait_until "the first credit lines in the strip" first_lines_shown
image_has_color "$first" "$BOX_FACE" "$STRIP" || fail "the strip was cleared"
artifact scrolled "$first"
convert "$first" -crop "$STRIP" +repage "$E2E_TMP/first-strip.png"
strip_moved() {
  window_image "$box" "$E2E_TMP/now.png" &&
    convert "$E2E_TMP/now.png" -crop "$STRIP" +repage "$E2E_TMP/now-strip.png" &&
    images_differ "$E2E_TMP/first-strip.png" "$E2E_TMP/now-strip.png"
}
wait_until "the credits to scroll" strip_moved

close_about_box "$box"
program_running || fail "the program ended"
[[ -n "$(window_by_name "Strzalik 2.1")" ]] || fail "the pad went away"
echo "win_about: the box opened from Panel1, scrolled and closed with OK"
