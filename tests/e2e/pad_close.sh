#!/usr/bin/env bash
# The pad opens where the settings file says; closing it with its close box
# asks first: Esc keeps it running and writes nothing, Enter ends it
# with exit code 0 and a complete settings file.
source "$(dirname "$0")/lib.sh"

e2e_start_x openbox
prepare_program
write_settings x=200 y=150 ZapPolozenie=1 PytajCzyWychodzic=1 ZapamietywacUstawienia=1
before="$(cat "$SETTINGS")"
start_program
pad="$(wait_pad)"
pad_at_200_150() { [[ "$(window_position "$pad")" == "200 150" ]]; }
wait_until "the pad at 200,150" pad_at_200_150

close_pad "$pad"
box="$(wait_window "Confirm")"
e2e_screenshot "confirm"
press_in "$box" Escape
wait_until "the box to close" no_window Confirm
program_running || fail "Esc ended the program"
[[ "$(cat "$SETTINGS")" == "$before" ]] || fail "Esc wrote the settings file"

close_pad_confirmed "$pad"
wait_exit_ok
settings_complete || fail "the settings file has $(settings_keys) keys: $(cat "$SETTINGS")"
grep -qx "x=200" "$SETTINGS" && grep -qx "y=150" "$SETTINGS" || fail "position not kept: $(cat "$SETTINGS")"
echo "pad_close: confirmed close wrote $(settings_keys) keys"
