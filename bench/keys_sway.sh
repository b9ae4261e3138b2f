#!/usr/bin/env bash
# Click-to-key latency under a headless sway: from the release of a click on
# the pad (sent with swaymsg, whose own start-up is part of the figure) to the
# key at a native Wayland window, through the virtual keyboard and the
# hand-back of the foreground. Compare with keys.sh's X11 figures.
# Usage: bench/keys_sway.sh BUILD_DIR. Prints figures; fails only when it cannot run.
E2E_BUILD="$(cd "${1:-build}" && pwd)"
export E2E_BUILD
source "$(dirname "$0")/../tests/e2e/wayland/sway_lib.sh"

CLICKS="${BENCH_CLICKS:-50}"

sway_start
export WLRECEIVER_TIMES=1
start_native_receiver
prepare_program
write_settings x=700 y=60 szerokosc=300 wysokosc=150 AutomatycznaRepetycja=0 \
  PytajCzyWychodzic=0 ZapamietywacUstawienia=0
start_program
# Held on top the pad lies outside sway's layout: its place is the X one.
pad="$(wait_pad)"
read -r pad_x pad_y pad_w pad_h <<<"$(outer_geometry "$pad")"
x=$((pad_x + 4 + 5 + (pad_w / 2 - 15) / 2))
y=$((pad_y + 3 + 18 + 1 + 4 + (pad_h - 32) / 2))

key_count() {
  grep -c '^key ' "$WL_OUT" || true
}
more_keys_than() {
  (($(key_count) > $1))
}
swaymsg seat - cursor set "$x" "$y" >/dev/null
latencies=()
for ((i = 0; i < CLICKS; i++)); do
  before="$(key_count)"
  swaymsg seat - cursor press button1 >/dev/null
  start_us=$(($(date +%s%N) / 1000))
  swaymsg seat - cursor release button1 >/dev/null
  wait_until "key $((i + 1))" more_keys_than "$before"
  arrived_us="$(sed -n 's/^time //p' "$WL_OUT" | tail -n 1)"
  latencies+=($((arrived_us - start_us)))
done
printf '%s\n' "${latencies[@]}" | sort -n | awk -v n="$CLICKS" '
  { v[NR] = $1; sum += $1 }
  END {
    printf "sway click-to-key latency over %d clicks (ms): min %.2f median %.2f p90 %.2f max %.2f mean %.2f\n",
      n, v[1] / 1000, v[int((NR + 1) / 2)] / 1000, v[int(NR * 0.9)] / 1000, v[NR] / 1000, sum / NR / 1000
  }'
# What one swaymsg costs by itself, for reading the figure above.
start_us=$(($(date +%s%N) / 1000))
for ((i = 0; i < 20; i++)); do swaymsg seat - cursor set "$x" "$y" >/dev/null; done
echo "one swaymsg alone (ms): $(awk -v t=$(($(date +%s%N) / 1000 - start_us)) 'BEGIN { printf "%.2f", t / 20 / 1000 }')"
program_running || fail "the program ended during the bench"
