#!/usr/bin/env bash
# A directory standing at the settings path: the confirmed close shows the
# error box with the full path, and the pad stays open.
source "$(dirname "$0")/lib.sh"

e2e_start_x openbox
prepare_program
mkdir "$SETTINGS"
start_program
pad="$(wait_pad)"

close_pad_confirmed "$pad"
error="$(wait_window strzalik)"
e2e_screenshot "error-box"
text="$(box_text "$error")"
grep -qF "Unable to write to $SETTINGS." <<<"$text" || fail "the error box says: $text"
press_in "$error" Return
wait_until "the error box to close" no_window strzalik
program_running || fail "the program ended after the failed save"
[[ -n "$(window_by_name "Strzalik 2.1")" ]] || fail "the pad is gone"
[[ -d "$SETTINGS" ]] || fail "the directory at the settings path was replaced"
echo "pad_save_error: the error box named $SETTINGS and the pad stayed"
