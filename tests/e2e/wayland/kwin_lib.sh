# Helpers of the tests under KWin: kwin_wayland on a virtual output with its
# Xwayland. Sources win_lib.sh (and so lib.sh); every process is ended by its
# exit trap.

source "$(dirname "${BASH_SOURCE[0]}")/../win_lib.sh"

# kwin_start DATA_HOME: starts KWin with XDG_DATA_HOME (where it reads the
# desktop entries that grant its restricted interfaces); exports
# WAYLAND_DISPLAY, XDG_RUNTIME_DIR and DISPLAY (its Xwayland).
kwin_start() {
  # Debian's binary carries a file capability that these machines refuse to
  # execute; a copy has none and runs the same (KWin wants its own name).
  mkdir -p "$E2E_TMP/kwin"
  cp /usr/bin/kwin_wayland "$E2E_TMP/kwin/kwin_wayland"
  KWIN_RUN="$E2E_TMP/kwin-run"
  mkdir -m 700 "$KWIN_RUN"
  x11_socket_dir
  env -i PATH=/usr/bin:/bin HOME="$E2E_TMP/kwin" XDG_RUNTIME_DIR="$KWIN_RUN" XDG_DATA_HOME="$1" \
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
