# Helpers of the tests under GNOME's compositor: mutter headless on a
# virtual monitor, with its Xwayland and a session bus of its own (mutter
# serves its remote-desktop and screen-cast calls there). Sources win_lib.sh
# (and so lib.sh); every process is ended by its exit trap.

source "$(dirname "${BASH_SOURCE[0]}")/../win_lib.sh"

# mutter_start: starts mutter on a 1280x800 virtual monitor. Exports
# XDG_RUNTIME_DIR (a folder of its own, where its sockets lie),
# DBUS_SESSION_BUS_ADDRESS, WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (its
# Xwayland's), and gives the seat the test's pointer and keyboard
# (mutter_input).
mutter_start() {
  MUTTER_RUN="$E2E_TMP/mutter-run"
  mkdir -m 700 "$MUTTER_RUN"
  export XDG_RUNTIME_DIR="$MUTTER_RUN"
  x11_socket_dir
  private_session_bus "$MUTTER_RUN"
  # No session manager or settings daemon: mutter warns and goes on.
  mutter --wayland --headless --virtual-monitor 1280x800 --wayland-display wayland-mutter \
    --sm-disable >"$E2E_TMP/mutter.log" 2>&1 &
  MUTTER_PID=$!
  E2E_PIDS+=("$MUTTER_PID")
  export WAYLAND_DISPLAY=wayland-mutter DISPLAY
  wait_until "mutter's socket" test -S "$MUTTER_RUN/wayland-mutter"
  wait_until "mutter's X display" mutter_x_display
  DISPLAY="$(mutter_x_display)"
  wait_until "mutter's Xwayland" mutter_xauthority
  export XAUTHORITY
  XAUTHORITY="$(mutter_xauthority)"
  wait_until "Xwayland to answer" xdpyinfo
  mutter_input_start
}

# The public X display mutter's log names (it keeps another for itself).
mutter_x_display() {
  sed -n "s/.*Using public X11 display \(:[0-9]*\),.*/\1/p" "$E2E_TMP/mutter.log" | grep .
}

# The authority file mutter gives its Xwayland.
mutter_xauthority() {
  local pid
  pid="$(pgrep -P "$MUTTER_PID" -x Xwayland | head -n 1)" && [[ -n "$pid" ]] &&
    tr '\0' '\n' </proc/"$pid"/cmdline | grep -A1 -x -- -auth | tail -n 1 | grep .
}

# The test's own pointer and keyboard (mutter_input.py), fed through a pipe.
# mutter's seat has a keyboard only once a virtual one sends a key, and a
# pointer once one moves: a modifier's tap and a move give the seat both
# before any program starts, as a desktop's seat has them (Qt on Xwayland
# leaks a little at each pointer added later).
mutter_input_start() {
  mkfifo "$E2E_TMP/input.in"
  /usr/bin/python3 "$E2E_DIR/wayland/mutter_input.py" <"$E2E_TMP/input.in" >"$E2E_TMP/input.out" 2>&1 &
  E2E_PIDS+=($!)
  exec {MUTTER_INPUT}>"$E2E_TMP/input.in"
  wait_until "mutter's remote-desktop session" grep -qx ready "$E2E_TMP/input.out"
  mutter_input tap 0xffe1  # Shift_L
  mutter_input move 1 1
}

# mutter_input COMMAND...: one command of mutter_input.py, waiting until
# mutter has taken it.
mutter_input() {
  local before
  before="$(grep -cx ok "$E2E_TMP/input.out" || true)"
  echo "$*" >&"$MUTTER_INPUT"
  wait_until "mutter to take: $*" mutter_input_answered "$((before + 1))"
}

mutter_input_answered() {
  (($(grep -cx ok "$E2E_TMP/input.out") >= $1))
}

# mutter_click X Y [press|release|click]: the pointer to the point on the
# screen, then the left button.
mutter_click() {
  [[ "${3:-click}" == release ]] || mutter_input move "$1" "$2"
  mutter_input "${3:-click}"
}

# mutter_click_pad RECT PART [press|release|click]: mutter_click at that part
# (pad_point) of the pad lying at RECT, "X Y WIDTH HEIGHT" on the screen.
mutter_click_pad() {
  local x y
  read -r x y < <(pad_point "$1" "$2")
  mutter_click "$x" "$y" "${3:-click}"
}

# mutter_screen_cast_start: PipeWire and its session manager, which mutter's
# screen cast goes through (mutter_screen_image).
mutter_screen_cast_start() {
  pipewire >"$E2E_TMP/pipewire.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_until "PipeWire's socket" test -S "$XDG_RUNTIME_DIR/pipewire-0"
  wireplumber >"$E2E_TMP/wireplumber.log" 2>&1 &
  E2E_PIDS+=($!)
}

# mutter_screen_image "X Y WIDTH HEIGHT" FILE: what mutter shows there, native
# windows and X ones alike, through its screen cast.
mutter_screen_image() {
  local x y w h
  read -r x y w h <<<"$1"
  /usr/bin/python3 -W ignore "$E2E_DIR/wayland/mutter_screen.py" "$x" "$y" "$w" "$h" "$2" \
    >>"$E2E_TMP/screen-cast.log" 2>&1
}
