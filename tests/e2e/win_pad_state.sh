#!/usr/bin/env bash
# The pad's window takes its place, size, opacity and stay-on-top state from
# the settings file; the window manager draws no frame around it, and holds
# it on top only when it is.
source "$(dirname "$0")/win_lib.sh"

e2e_start_x openbox
prepare_program

# check_pad "X Y WIDTH HEIGHT" OPACITY ABOVE: the running pad shows them;
# ABOVE is yes or no.
check_pad() {
  local pad
  pad="$(wait_pad)"
  wait_until "the pad at $1" pad_geometry_is "$1"
  wait_until "the pad's opacity $2" opacity_is "$pad" "$2"
  if [[ "$3" == yes ]]; then
    # Managed (it leaves the manager only over a full-screen window), unframed.
    ! is_unmanaged "$pad" || fail "the pad on top lies outside the window manager"
    wait_until "the stay-on-top state" has_state "$pad" _NET_WM_STATE_ABOVE
    [[ "$(xprop_value "$pad" _NET_FRAME_EXTENTS)" == "0, 0, 0, 0" ]] ||
      fail "the window manager frames the pad: $(xprop_value "$pad" _NET_FRAME_EXTENTS)"
  else
    [[ "$(xprop_value "$pad" _NET_FRAME_EXTENTS)" == "0, 0, 0, 0" ]] ||
      fail "the window manager frames the pad: $(xprop_value "$pad" _NET_FRAME_EXTENTS)"
    # The window manager has set the property once it manages the pad.
    wait_until "the pad's _NET_WM_STATE" wm_state "$pad"
    ! has_state "$pad" _NET_WM_STATE_ABOVE || fail "the pad stays on top: $(wm_state "$pad")"
  fi
  echo "pad at $1, opacity $2 ($(xprop_value "$pad" _NET_WM_WINDOW_OPACITY)), state: $(wm_state "$pad")"
  close_pad "$pad"
  wait_exit
}

# On top by default, half transparent.
write_settings x=250 y=200 szerokosc=180 wysokosc=90 Przezroczystosc=128
start_program
check_pad "250 200 180 90" 128 yes

# Not on top; only the low 8 bits of the opacity count: 300 gives 44.
write_settings x=40 y=500 szerokosc=124 wysokosc=54 Przezroczystosc=300 NaWierzchu=0
start_program
check_pad "40 500 124 54" 44 no
echo "win_pad_state: both settings files shown as written"
