#!/usr/bin/env bash
# Start-up, memory and idle cost of the program against a bare Qt window with
# two buttons (bench/baseline), both measured in one run under Xvfb with
# openbox. Usage: bench/startup.sh BUILD_DIR. Prints figures; fails only when
# it cannot run. BENCH_BASELINE=PATH puts another build of the program (an
# older one, say) in the baseline's place, started with the same settings.

# A session bus of its own, as every desktop session has one: without it Qt's
# accessibility bridge runs dbus-launch at each start, to find or start a bus,
# a cost no user pays.
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" && -z "${BENCH_PRIVATE_BUS:-}" ]]; then
  BENCH_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
E2E_BUILD="$(cd "${1:-build}" && pwd)"
export E2E_BUILD
source "$(dirname "$0")/../tests/e2e/lib.sh"

RUNS="${BENCH_STARTUP_RUNS:-15}"
IDLE_SECONDS="${BENCH_IDLE_SECONDS:-10}"

e2e_start_x openbox
# Qt wants a private runtime folder; a temporary one keeps its warning away.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
prepare_program
write_settings x=400 y=300 szerokosc=300 wysokosc=150 PytajCzyWychodzic=0 ZapamietywacUstawienia=0
BASELINE="$E2E_BUILD/bench/baseline"
if [[ -n "${BENCH_BASELINE:-}" ]]; then
  # In a folder of its own, beside a copy of the settings it reads there.
  mkdir "$E2E_TMP/other"
  BASELINE="$E2E_TMP/other/$(basename "$PROGRAM")"
  cp "$BENCH_BASELINE" "$BASELINE" || fail "cannot copy $BENCH_BASELINE"
  cp "$SETTINGS" "$E2E_TMP/other/"
fi
# The pointer rests away from both windows, so neither hovers.
xdotool mousemove 1270 1010
"$E2E_BUILD/bench/startbench" "$RUNS" "$IDLE_SECONDS" "$PROGRAM" "$BASELINE" ||
  fail "startbench could not run"
