#!/usr/bin/env bash
# Turning "Zawsze na wierzchu" off in the configuration dialog gives the pad a
# new window: it loses the stay-on-top state but keeps its opacity, its place,
# its size, its absence from the taskbar and its refusal of the focus.
source "$(dirname "$0")/win_lib.sh"

e2e_start_x openbox
start_pad x=600 y=500 szerokosc=150 wysokosc=70 Przezroczystosc=150 NaWierzchu=1 \
  PokazNaPasku=0
wait_until "the stay-on-top state" has_state "$pad" _NET_WM_STATE_ABOVE
wait_until "the skip-taskbar state" has_state "$pad" _NET_WM_STATE_SKIP_TASKBAR
wait_until "the pad's opacity 150" opacity_is "$pad" 150

open_window_menu "$pad"
open_configuration >/dev/null
toggle_settings_box 2  # "Zawsze na wierzchu"
wait_until "the dialog to close" no_window "Konfiguracja programu"

not_on_top() {
  local p
  p="$(window_by_name "Strzalik 2.1")"
  [[ -n "$p" ]] && is_viewable "$p" && wm_state "$p" >/dev/null && ! has_state "$p" _NET_WM_STATE_ABOVE
}
wait_until "the pad without the stay-on-top state" not_on_top
pad="$(wait_pad)"
wait_until "the skip-taskbar state kept" has_state "$pad" _NET_WM_STATE_SKIP_TASKBAR
wait_until "the opacity kept" opacity_is "$pad" 150
wait_until "the place and size kept" pad_geometry_is "600 500 150 70"
xprop -id "$pad" WM_HINTS | grep -q "Client accepts input or input focus: False" ||
  fail "the new window takes the focus: $(xprop -id "$pad" WM_HINTS)"
program_running || fail "the program ended"
echo "win_style_change: pad state $(wm_state "$pad"), opacity $(pad_opacity "$pad")"
