# Helpers of the tests under KWin: kwin_wayland on a virtual output with its
# Xwayland and a session bus of its own. Sources win_lib.sh (and so lib.sh);
# every process is ended by its exit trap.

source "$(dirname "${BASH_SOURCE[0]}")/../win_lib.sh"

# kwin_start [PROGRAM...]: starts KWin; a desktop entry for each PROGRAM
# (a full path) grants it fake input, the keys of KWin's restricted protocol.
# Exports WAYLAND_DISPLAY, XDG_RUNTIME_DIR and DISPLAY (its Xwayland).
kwin_start() {
  local data="$E2E_TMP/data" program
  mkdir -p "$data/applications"
  for program in "$@"; do
    printf '%s\n' "[Desktop Entry]" "Type=Application" "Name=$(basename "$program")" \
      "Exec=$program" "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input" \
      >"$data/applications/$(basename "$program").desktop"
  done
  # Debian's binary carries a file capability that these machines refuse to
  # execute; a copy has none and runs the same (KWin wants its own name).
  mkdir -p "$E2E_TMP/kwin"
  cp /usr/bin/kwin_wayland "$E2E_TMP/kwin/kwin_wayland"
  KWIN_RUN="$E2E_TMP/kwin-run"
  mkdir -m 700 "$KWIN_RUN"
  x11_socket_dir
  # A bus that starts no services: a desktop's would start KDE's daemons on demand.
  private_session_bus "$KWIN_RUN"
  # Its screenshots go to any caller of the test's own bus.
  env -i PATH=/usr/bin:/bin HOME="$E2E_TMP/kwin" XDG_RUNTIME_DIR="$KWIN_RUN" XDG_DATA_HOME="$data" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    "$E2E_TMP/kwin/kwin_wayland" --virtual --xwayland --no-lockscreen --no-global-shortcuts \
    --socket wayland-kwin --width 1280 --height 1024 >"$E2E_TMP/kwin.log" 2>&1 &
  KWIN_PID=$!
  E2E_PIDS+=("$KWIN_PID")
  export WAYLAND_DISPLAY=wayland-kwin XDG_RUNTIME_DIR="$KWIN_RUN" DISPLAY
  wait_until "KWin's socket" test -S "$KWIN_RUN/wayland-kwin"
  wait_until "KWin's Xwayland" kwin_xwayland_display
  DISPLAY="$(kwin_xwayland_display)"
  wait_until "Xwayland to answer" xdpyinfo
}

kwin_xwayland_display() {
  ps -o args= --ppid "$KWIN_PID" | sed -n 's|^[^ ]*Xwayland \(:[0-9]*\) .*|\1|p' | grep .
}

# kwin_screen_image "X Y WIDTH HEIGHT" FILE: what KWin shows there, through
# its own screenshot call (ScreenShot2.CaptureArea, which writes the raw
# pixels into a pipe and answers with their layout).
kwin_screen_image() {
  local x y w h
  read -r x y w h <<<"$1"
  /usr/bin/python3 - "$x" "$y" "$w" "$h" "$E2E_TMP/screen.raw" <<'EOF' || return 1
import os, sys
import dbus

x, y, w, h = (int(a) for a in sys.argv[1:5])
shots = dbus.Interface(dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                       "org.kde.KWin.ScreenShot2")
read_end, write_end = os.pipe()
layout = shots.CaptureArea(dbus.Int32(x), dbus.Int32(y), dbus.UInt32(w), dbus.UInt32(h),
                           dbus.Dictionary({}, signature="sv"), dbus.types.UnixFd(write_end))
os.close(write_end)
with open(sys.argv[5], "wb") as out:
    while chunk := os.read(read_end, 1 << 16):
        out.write(chunk)
# QImage's 32-bit formats, which hold each pixel as B, G, R, A bytes here.
if layout["format"] not in (4, 5, 6) or (layout["width"], layout["height"]) != (w, h) \
        or layout["stride"] != 4 * w:
    sys.exit(f"an image of another layout: {dict(layout)}")
EOF
  convert -size "${w}x$h" -depth 8 "bgra:$E2E_TMP/screen.raw" -alpha off "$2"
}
