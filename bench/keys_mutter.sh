#!/usr/bin/env bash
# Click-to-key latency under GNOME's compositor (headless mutter), through
# GNOME's real remote-desktop portal (its dialog allowed through AT-SPI, as
# the e2e test does) to a native Wayland window, beside XTest's to an X
# window in the same session (the dialog cancelled: the program's own
# fallback). Each figure runs from the release of a click on the pad, sent
# through mutter's own remote-desktop session by the tests' helper (whose
# round trip is part of the figure, and printed alone below), to the key at
# the window. Usage: bench/keys_mutter.sh BUILD_DIR. Prints figures; fails
# only when it cannot run.
E2E_BUILD="$(cd "${1:-build}" && pwd)"
export E2E_BUILD
source "$(dirname "$0")/../tests/e2e/wayland/portal_lib.sh"

CLICKS="${BENCH_CLICKS:-50}"

mutter_start
gnome_portal_start
export WLRECEIVER_TIMES=1 KEYRECEIVER_TIMES=1 QT_LOGGING_RULES="strzalik.wayland=true"
start_native_receiver
prepare_program
write_settings x=700 y=60 szerokosc=300 wysokosc=150 AutomatycznaRepetycja=0

# pad_started ANSWER: the program started anew, the desktop's dialog answered
# (allow or cancel) and the route settled.
pad_started() {
  start_program
  pad="$(wait_pad)"
  pad_rect="$(window_position "$pad") 300 150"
  wait_until "the desktop's dialog" portal_dialog shown
  portal_dialog "$1" || fail "the dialog could not be answered"
}

# bench_clicks LABEL OUT: CLICKS clicks on the left arrow, each timed from
# its release to the key in the receiver's output OUT.
bench_clicks() {
  local i before start_us arrived_us latencies=() x y
  read -r x y < <(pad_point "$pad_rect" left)
  mutter_input move "$x" "$y"
  for ((i = 0; i < CLICKS; i++)); do
    before="$(key_count "$2")"
    mutter_input press
    start_us=$(($(date +%s%N) / 1000))
    mutter_input release
    wait_until "key $((i + 1))" keys_above "$2" "$before"
    arrived_us="$(sed -n 's/^time //p' "$2" | tail -n 1)"
    latencies+=($((arrived_us - start_us)))
  done
  printf '%s\n' "${latencies[@]}" | sort -n | awk -v n="$CLICKS" -v label="$1" '
    { v[NR] = $1; sum += $1 }
    END {
      printf "%s: click-to-key over %d clicks (ms): min %.2f median %.2f p90 %.2f max %.2f mean %.2f\n",
        label, n, v[1] / 1000, v[int((NR + 1) / 2)] / 1000, v[int(NR * 0.9)] / 1000, v[NR] / 1000, sum / NR / 1000
    }'
}

pad_started allow
wait_until "the portal's session to start" route_is running
bench_clicks "portal (NotifyKeyboardKeysym) to a native window" "$WL_OUT"
kill "$PROGRAM_PID"
wait_exit_ok

pad_started cancel
wait_until "the refusal" route_is refused
press_in "$(wait_window Confirm)" Escape
start_receiver xreceiver
xdotool windowmove --sync "$RECEIVER_WINDOW" 40 500
read -r x y < <(window_position "$RECEIVER_WINDOW")
mutter_click $((x + 100)) $((y + 100))
wait_until "the X program's focus" focus_is "$RECEIVER_WINDOW"
bench_clicks "XTest to an X window" "$RECEIVER_OUT"

# What one command of the helper costs by itself, for reading the figures.
start_us=$(($(date +%s%N) / 1000))
for ((i = 0; i < 20; i++)); do mutter_input move "$x" "$y"; done
echo "one pointer command alone (ms): $(awk -v t=$(($(date +%s%N) / 1000 - start_us)) 'BEGIN { printf "%.2f", t / 20 / 1000 }')"
program_running || fail "the program ended during the bench"
