#!/usr/bin/env bash
# Click-to-key latency and repeat timing (a hold idle and one under load) of
# the real program under Xvfb with openbox, timed by bench/keybench, which
# stands in for the user's window; each hold is followed by the same schedule
# kept by a bare X client (bench/barerepeat), whose error is the machine's.
# Usage: bench/keys.sh BUILD_DIR. Prints figures; fails only when it cannot run.
E2E_BUILD="$(cd "${1:-build}" && pwd)"
export E2E_BUILD
source "$(dirname "$0")/../tests/e2e/lib.sh"

CLICKS="${BENCH_CLICKS:-200}"
HOLD_MS="${BENCH_HOLD_MS:-10000}"
DELAY=300
RATE=30

e2e_start_x openbox

# The client takes the focus first, so it is the window the pad starts with,
# and then waits for its commands on a pipe.
mkfifo "$E2E_TMP/commands"
"$E2E_BUILD/bench/keybench" <"$E2E_TMP/commands" >"$E2E_TMP/keybench.out" 2>&1 &
E2E_PIDS+=($!)
exec 9>"$E2E_TMP/commands"
wait_until "keybench to take the focus" grep -qx focusin "$E2E_TMP/keybench.out"

prepare_program
# A large pad for easy aim and the repeat under test; no question at exit.
write_settings x=400 y=300 szerokosc=300 wysokosc=150 IleCzekac=$DELAY SzybkoscPowtorzen=$RATE \
  AutomatycznaRepetycja=1 PytajCzyWychodzic=0 ZapamietywacUstawienia=0
start_program
pad="$(wait_window "Strzalik 2.1")"
read -r x y < <(pad_point "$(window_position "$pad") 300 150" left)

# run_command LINE: sends one command to keybench and prints its figures.
run_command() {
  local name="${1%% *}" lines
  lines="$(wc -l <"$E2E_TMP/keybench.out")"
  new_output() { tail -n +$((lines + 1)) "$E2E_TMP/keybench.out"; }
  finished() { new_output | grep -qE "^(done|failed) $name\$"; }
  echo "$1" >&9
  E2E_TIMEOUT=$((HOLD_MS / 1000 + CLICKS / 5 + 30)) wait_until "keybench's $name" finished
  new_output | grep -vE "^(done|failed) " || true
  new_output | grep -qx "done $name" || fail "keybench could not run $name"
}

# A human click holds the button some tens of milliseconds; 20 ms keeps the
# press's own work out of the release's time.
run_command "clicks $CLICKS $x $y 20 20"
# Press and release back to back, as fast as XTest can click.
run_command "clicks $CLICKS $x $y 0 20"
echo "-- idle"
run_command "hold $HOLD_MS $x $y $DELAY $RATE"
# The same schedule kept by a bare X client, to tell the machine's wake-up
# latency from the program's.
run_command "bare $HOLD_MS $DELAY $RATE"
# The same hold while two busy loops at the lowest priority compete for the
# machine's cores.
for _ in 1 2; do
  nice -n 19 sh -c 'while :; do :; done' &
  E2E_PIDS+=($!)
  busy+=($!)
done
echo "-- under load: two niced busy loops"
run_command "hold $HOLD_MS $x $y $DELAY $RATE"
run_command "bare $HOLD_MS $DELAY $RATE"
kill "${busy[@]}"
program_running || fail "the program ended during the bench"
