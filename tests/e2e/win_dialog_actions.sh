#!/usr/bin/env bash
# The configuration dialog, the about box and the close question offer
# neither minimising nor maximising at any opening, the first and every later
# one, under the window manager given (openbox, xfwm4 or icewm): each is
# opened three times and its _NET_WM_ALLOWED_ACTIONS read each time. A request to iconify one (which
# xfwm4 carries out whatever the hints) leaves it in sight, or brings it back
# at once, and leaves the pad as it was.
# Usage: win_dialog_actions.sh WM
source "$(dirname "$0")/win_lib.sh"

WM="$1"

start_manager() {
  if [[ "$WM" == openbox ]]; then
    e2e_start_x openbox
    return
  fi
  e2e_start_x
  export HOME="$E2E_TMP/home"
  mkdir -p "$HOME"
  case "$WM" in
    xfwm4)
      # It reads its settings through D-Bus (xfconf), from a bus of its own.
      dbus-run-session -- xfwm4 --compositor=off >"$E2E_TMP/wm.log" 2>&1 &
      ;;
    *) "$WM" >"$E2E_TMP/wm.log" 2>&1 & ;;
  esac
  E2E_PIDS+=($!)
  if [[ "$WM" == xfwm4 ]]; then
    # Ended before the session, which then ends its bus.
    local session=$!
    wait_until "xfwm4 in its session" pgrep -P "$session" -x xfwm4
    E2E_PIDS+=("$(pgrep -P "$session" -x xfwm4)")
  fi
  wait_until "$WM" e2e_has_wm
}

# The manager has written the actions it allows (Close among them).
actions_known() {
  xprop_value "$1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE
}

# close_only WINDOW LABEL: neither minimising nor maximising is allowed.
close_only() {
  local actions
  wait_until "the actions of $2" actions_known "$1"
  actions="$(xprop_value "$1" _NET_WM_ALLOWED_ACTIONS)"
  ! grep -qE '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)' <<<"$actions" ||
    fail "$2 allows: $actions"
}

iconic() {
  [[ "$(xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p')" == Iconic ]]
}

# A request to iconify the window (as a taskbar or a key binding sends),
# read by the manager before it answers the desktop count.
ask_iconify() {
  xdotool windowminimize "$1"
  wait_until "$WM's event loop" e2e_wm_answers 2
  wait_until "$WM's event loop" e2e_wm_answers 1
}

start_manager
prepare_program
write_settings x=300 y=400 NaWierzchu=1 PytajCzyWychodzic=1 ZapamietywacUstawienia=0
start_program
pad="$(wait_pad)"

for opening in 1 2 3; do
  open_window_menu_from_caption "$pad"
  dialog="$(open_configuration)"
  close_only "$dialog" "the dialog (opening $opening)"
  if ((opening == 1)); then
    window_image "$dialog" "$E2E_TMP/dialog.png" && artifact "$WM-dialog" "$E2E_TMP/dialog.png"
  fi
  ask_iconify "$dialog"
  wait_until "the dialog in sight (opening $opening)" is_viewable "$dialog"
  pad="$(window_by_name "Strzalik 2.1")"
  ! iconic "$pad" && is_viewable "$pad" || fail "the pad was iconified with the dialog"
  xdotool key Escape
  wait_until "the dialog to close" no_window "Konfiguracja programu"

  pad="$(wait_pad)"
  open_window_menu_from_caption "$pad"
  choose_menu_item o
  about="$(wait_window "O autorze")"
  close_only "$about" "the about box (opening $opening)"
  ask_iconify "$about"
  wait_until "the about box in sight (opening $opening)" is_viewable "$about"
  close_window "$about"
  wait_until "the about box to close" no_window "O autorze"
  pad="$(wait_pad)"
done

# The close question, kept open by No twice, then answered Yes.
for answer in n n y; do
  close_pad "$pad"
  box="$(wait_window Confirm)"
  close_only "$box" "the close question"
  xdotool windowactivate --sync "$box" key "$answer"
  [[ "$answer" == y ]] && break
  wait_until "the close question to close" no_window Confirm
  pad="$(wait_pad)"
done
wait_exit
((PROGRAM_STATUS == 0)) || fail "the program ended with $PROGRAM_STATUS"
echo "win_dialog_actions: under $WM the dialog, the about box and the close question allowed neither minimising nor maximising at each of three openings"
