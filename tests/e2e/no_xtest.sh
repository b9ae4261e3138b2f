#!/usr/bin/env bash
# On a server without XTEST the program says at start, in the error box, that
# it cannot send keys, and the pad stays open.
source "$(dirname "$0")/lib.sh"

E2E_XVFB_ARGS="-extension XTEST" e2e_start_x openbox
prepare_program
start_program
wait_pad >/dev/null
error="$(wait_window strzalik)"
e2e_screenshot "error-box"
xprop -id "$error" WM_NAME | grep -q '"strzalik"' || fail "no error box"
program_running || fail "the program ended"
echo "no_xtest: the error box is shown and the pad stays"
