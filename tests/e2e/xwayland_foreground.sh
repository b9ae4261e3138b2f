#!/usr/bin/env bash
# The X11 backend on sway's Xwayland: while a native Wayland program has the
# focus the X server names no active window, and the backend answers that the
# foreground lies elsewhere, which no hand-back activates; an X program's
# window is named as on X11. Runs the backend's tests of that name.
source "$(dirname "$0")/wayland/sway_lib.sh"

sway_start
start_native_receiver
start_receiver xreceiver
wait_until "sway to focus the X program" sway_focused_is xreceiver
E2E_X_RECEIVER="$RECEIVER_WINDOW" E2E_FOCUS_NATIVE="swaymsg [app_id=native-receiver] focus" \
  E2E_FOCUS_X="swaymsg [title=xreceiver] focus" "$1" --gtest_filter='XwaylandForeground.*'
