# Helpers of the tests under a headless sway: the compositor as an
# unprivileged user (it refuses root) with Xwayland, a keyboard and a pointer
# for its seat for the whole test, a native Wayland window that records its
# keys, and clicks through sway's own seat commands. Sources win_lib.sh (and so lib.sh); every
# process is ended by its exit trap.

source "$(dirname "${BASH_SOURCE[0]}")/../win_lib.sh"

SWAY_UID=65534  # nobody

# Starts sway; exports WAYLAND_DISPLAY (a full path), SWAYSOCK and DISPLAY
# (its Xwayland, which lets the test's user in), and gives the seat its
# devices.
sway_start() {
  # The compositor's user passes through the test's folder to its own.
  chmod 711 "$E2E_TMP"
  SWAY_RUN="$E2E_TMP/sway-run"
  mkdir -m 700 "$SWAY_RUN"
  printf '%s\n' "xwayland enable" "output HEADLESS-1 resolution 1280x1024" \
    "focus_follows_mouse yes" >"$SWAY_RUN/config"
  chown -R "$SWAY_UID:$SWAY_UID" "$SWAY_RUN"
  x11_socket_dir
  env -i PATH=/usr/bin:/bin HOME="$SWAY_RUN" XDG_RUNTIME_DIR="$SWAY_RUN" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    setpriv --reuid="$SWAY_UID" --regid="$SWAY_UID" --clear-groups \
    sway -c "$SWAY_RUN/config" >"$E2E_TMP/sway.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_until "sway's sockets" sway_sockets
  export WAYLAND_DISPLAY SWAYSOCK
  WAYLAND_DISPLAY="$(ls "$SWAY_RUN"/wayland-? | head -n 1)"
  SWAYSOCK="$(ls "$SWAY_RUN"/sway-ipc.*.sock)"
  wait_until "sway's IPC" swaymsg -t get_version

  "$E2E_BUILD/tests/e2e/seatdevices" >"$E2E_TMP/seatdevices.out" 2>&1 &
  E2E_PIDS+=($!)
  wait_until "the seat's devices" grep -qx ready "$E2E_TMP/seatdevices.out"

  swaymsg exec 'echo $DISPLAY >$XDG_RUNTIME_DIR/display' >/dev/null
  wait_until "Xwayland's display name" test -s "$SWAY_RUN/display"
  export DISPLAY
  DISPLAY="$(cat "$SWAY_RUN/display")"
  # Xwayland runs as the compositor's user and admits only that user; the
  # first client also starts it.
  wait_until "Xwayland to admit the test's user" \
    setpriv --reuid="$SWAY_UID" --regid="$SWAY_UID" --clear-groups xhost +si:localuser:"$(id -un)"
}

# For fail: sway's views, one a line, with their state and focus.
e2e_describe() {
  echo "--- sway's views:"
  swaymsg -t get_tree | jq -c '.. | objects | select(.type? == "con" or .type? == "floating_con")
    | select(.pid? != null) | {name, window, fullscreen_mode, focused, visible, rect}' || true
  echo "--- Wayland clients of the test: $(pgrep -d ' ' -l 'wlreceiver|seatdevices' || true)"
}

sway_sockets() {
  compgen -G "$SWAY_RUN/wayland-?" && compgen -G "$SWAY_RUN/sway-ipc.*.sock"
}

# sway_window_rect TITLE: "X Y WIDTH HEIGHT" of the window of that title, as
# sway lays it out; fails while there is none.
sway_window_rect() {
  local rect
  rect="$(swaymsg -t get_tree | jq -r --arg t "$1" \
    '.. | objects | select(.name? == $t and .type? != "workspace") | .rect | "\(.x) \(.y) \(.width) \(.height)"' |
    head -n 1)"
  [[ -n "$rect" ]] && echo "$rect"
}

# sway_view_is X_WINDOW CONDITION: sway lays out the X window as a view (a
# window it manages), of which the jq CONDITION holds, e.g. ".focused".
sway_view_is() {
  swaymsg -t get_tree |
    jq -e --argjson w "$(($1))" "[.. | objects | select(.window? == \$w)] | length == 1 and (.[0] | $2)" >/dev/null
}

# sway_screen_image "X Y WIDTH HEIGHT" FILE: what sway shows there (grim reads
# the output as sway draws it, X windows and native ones alike).
sway_screen_image() {
  local x y w h
  read -r x y w h <<<"$1"
  grim -g "$x,$y ${w}x$h" "$2"
}

# The name of the window sway has focused.
sway_focused() {
  swaymsg -t get_tree | jq -r '.. | objects | select(.focused? == true) | .name'
}

sway_focused_is() {
  [[ "$(sway_focused)" == "$1" ]]
}

# sway_click_pad RECT PART [press|release|click]: sway_click at that part
# (pad_point) of the pad lying at RECT, "X Y WIDTH HEIGHT" on the screen.
sway_click_pad() {
  local x y
  read -r x y < <(pad_point "$1" "$2")
  sway_click "$x" "$y" "${3:-click}"
}

# sway_click X Y [press|release|click]: the seat's cursor to the point on the
# screen, then the left button. The move ends with a step of one pixel, as a
# hand's does: Xwayland 22.1 takes a press that follows a jump from a native
# window straight onto an X window at the pointer's former place.
sway_click() {
  [[ "${3:-click}" == release ]] || swaymsg seat - cursor set "$(($1 - 1))" "$2" >/dev/null
  swaymsg seat - cursor set "$1" "$2" >/dev/null
  case "${3:-click}" in
    press) swaymsg seat - cursor press button1 >/dev/null ;;
    release) swaymsg seat - cursor release button1 >/dev/null ;;
    click)
      swaymsg seat - cursor press button1 >/dev/null
      swaymsg seat - cursor release button1 >/dev/null
      ;;
  esac
}
