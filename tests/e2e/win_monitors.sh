#!/usr/bin/env bash
# On two monitors side by side the about box and the configuration dialog
# open first on the pad's monitor, at their design places (299,187 and
# 221,192) from that monitor's top-left corner.
source "$(dirname "$0")/win_lib.sh"

e2e_start_x openbox
# The server's one screen as two monitors of 640 x 1024: the left one takes
# the server's output, in place of the monitor that covered the whole screen.
xrandr --setmonitor left 640/169x1024/271+0+0 screen
xrandr --setmonitor right 640/169x1024/271+640+0 none

# frame_at WINDOW "X Y": the window's frame (the manager's title bar and
# border included) has its top-left corner there.
frame_at() {
  local x y w h left right top bottom
  read -r x y w h <<<"$(outer_geometry "$1")"
  IFS=', ' read -r left right top bottom <<<"$(xprop_value "$1" _NET_FRAME_EXTENTS)"
  [[ "$((x - left)) $((y - top))" == "$2" ]]
}

start_pad x=700 y=400 szerokosc=124 wysokosc=54

box="$(open_about_box "$pad")"
wait_until "the about box at 939,187" frame_at "$box" "939 187"
close_about_box "$box"

open_window_menu "$pad"
dialog="$(open_configuration)"
wait_until "the configuration dialog at 861,192" frame_at "$dialog" "861 192"
e2e_screenshot monitors
echo "win_monitors: the about box and the dialog opened on the pad's monitor"
