# Helpers of the tests of the desktop portal's key route under headless
# mutter: GNOME's real portal (xdg-desktop-portal with GNOME's backend, whose
# dialog is answered through AT-SPI), or a stand-in of the tests' own
# (test_portal.py). Sources mutter_lib.sh; every process is ended by the exit
# trap.

source "$(dirname "${BASH_SOURCE[0]}")/mutter_lib.sh"

# Debian's python, where the D-Bus and AT-SPI bindings install.
portal_python() {
  timeout "$E2E_TIMEOUT" /usr/bin/python3 -W ignore "$@"
}

# gnome_portal_start: the accessibility bus (GTK's dialogs speak AT-SPI on
# it), GNOME's portal backend, then the portal, once the backend is on the
# bus: the portal reads the devices the backend offers at its own start.
gnome_portal_start() {
  /usr/libexec/at-spi-bus-launcher >"$E2E_TMP/at-spi.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_until "the accessibility bus" bus_call org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
  XDG_CURRENT_DESKTOP=GNOME GDK_BACKEND=wayland /usr/libexec/xdg-desktop-portal-gnome \
    >"$E2E_TMP/portal-gnome.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_until "GNOME's portal backend" bus_name_taken org.freedesktop.impl.portal.desktop.gnome
  XDG_CURRENT_DESKTOP=GNOME /usr/libexec/xdg-desktop-portal >"$E2E_TMP/portal.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_until "the portal to offer a keyboard" portal_offers_keyboard
}

# test_portal_start VERSION: the stand-in portal with a RemoteDesktop of that
# version. Its lines go to PORTAL_OUT; test_portal sends it commands.
test_portal_start() {
  PORTAL_OUT="$E2E_TMP/test-portal.out"
  mkfifo "$E2E_TMP/test-portal.in"
  /usr/bin/python3 "$E2E_DIR/wayland/test_portal.py" "$1" "$E2E_TMP/test-portal.in" "$PORTAL_OUT" \
    2>"$E2E_TMP/test-portal.log" &
  TEST_PORTAL_PID=$!
  E2E_PIDS+=($!)
  wait_until "the stand-in portal" grep -qx ready "$PORTAL_OUT"
}

# test_portal COMMAND...: one of test_portal.py's commands, once taken.
test_portal() {
  local before
  before="$(grep -cx -- "did $*" "$PORTAL_OUT" || true)"
  echo "$*" >"$E2E_TMP/test-portal.in"
  wait_until "the stand-in portal to take: $*" portal_took "$((before + 1))" "$*"
}

portal_took() {
  (($(grep -cx -- "did $2" "$PORTAL_OUT") >= $1))
}

# portal_said LINE N: the stand-in portal printed the line (a call) N times.
portal_said() {
  (($(grep -cx -- "$1" "$PORTAL_OUT") == $2))
}

# portal_keys_are KEYS: portal_keys are KEYS.
portal_keys_are() {
  [[ "$(portal_keys)" == "$1" ]]
}

# portal_keys: the keys the stand-in portal was given, "NAME " each, once
# released (65361 Left, 65363 Right).
portal_keys() {
  sed -n 's/^key \([0-9]*\) released$/\1/p' "$PORTAL_OUT" |
    sed -e 's/^65361$/Left/' -e 's/^65363$/Right/' | tr '\n' ' '
}

# bus_call NAME PATH METHOD [ARG...]: a method of the session bus's NAME.
bus_call() {
  dbus-send --session --print-reply --dest="$1" "$2" "${@:3}"
}

bus_name_taken() {
  bus_call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
    string:"$1" | grep -q 'boolean true'
}

portal_offers_keyboard() {
  local types
  types="$(bus_call org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.RemoteDesktop \
    string:AvailableDeviceTypes | sed -n 's/.*uint32 //p')"
  ((types & 1))
}

# portal_dialog shown|allow|cancel: GNOME's dialog through AT-SPI
# (portal_dialog.py), from a fresh client each time.
portal_dialog() {
  portal_python "$E2E_DIR/wayland/portal_dialog.py" "$1"
}

# route_is STATE: the program's log says its route through the portal is in
# that state (asking, running, refused, failed, closed), as of its last
# change.
route_is() {
  [[ "$(sed -n 's/.*portal route: \([a-z]*\)$/\1/p' "$E2E_TMP/program.out" | tail -n 1)" == "$1" ]]
}
