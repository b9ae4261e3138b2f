#!/usr/bin/env bash
# Without an X display the program says so in one line and fails, instead of
# a toolkit abort.
source "$(dirname "$0")/lib.sh"

prepare_program
for display in "" ":4242"; do
  status=0
  if [[ -z "$display" ]]; then
    env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM" >"$E2E_TMP/out" 2>&1 || status=$?
  else
    env -u WAYLAND_DISPLAY DISPLAY="$display" "$PROGRAM" >"$E2E_TMP/out" 2>&1 || status=$?
  fi
  ((status != 0)) || fail "DISPLAY=\"$display\": exit code 0"
  (($(wc -l <"$E2E_TMP/out") == 1)) || fail "DISPLAY=\"$display\": output: $(cat "$E2E_TMP/out")"
  grep -q "DISPLAY" "$E2E_TMP/out" || fail "DISPLAY=\"$display\": output: $(cat "$E2E_TMP/out")"
  [[ -z "$display" ]] || grep -qF "\"$display\"" "$E2E_TMP/out" || fail "the display tried is not named: $(cat "$E2E_TMP/out")"
  echo "DISPLAY=\"$display\": exit $status: $(cat "$E2E_TMP/out")"
done
