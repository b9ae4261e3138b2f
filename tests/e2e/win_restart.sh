#!/usr/bin/env bash
# Turning the taskbar option off in the configuration dialog and answering Yes
# saves the settings, starts the program again from its own full path and
# ends this instance with exit code 0; the new instance keeps off the taskbar.
# The executable is replaced by a rename while the program runs, as a package
# upgrade does: the restart starts the new file at the same path.
source "$(dirname "$0")/win_lib.sh"

e2e_start_x openbox
start_pad x=600 y=500 PokazNaPasku=1 PytajCzyWychodzic=1 ZapamietywacUstawienia=1
has_state "$pad" _NET_WM_STATE_SKIP_TASKBAR && fail "the pad is off the taskbar at start"
cp "$PROGRAM" "$PROGRAM.new" && mv -f "$PROGRAM.new" "$PROGRAM"

open_window_menu "$pad"
open_configuration >/dev/null
toggle_settings_box 5  # "Pokazuj program na pasku zadań"
box="$(wait_window "Confirm")"
text="$(box_text "$box")"
grep -qF "Wylaczenie opcji pokazywania programu na pasku zadan" <<<"$text" ||
  fail "the restart question says: $text"
press_in "$box" Return
wait_exit_ok
grep -qx "PokazNaPasku=0" "$SETTINGS" || fail "not saved: $(cat "$SETTINGS")"

# The new instance: the same executable, started detached.
new_instance() { pgrep -f -x "$PROGRAM" >/dev/null; }
wait_until "the new instance" new_instance
E2E_PIDS+=($(pgrep -f -x "$PROGRAM"))
pad="$(wait_pad)"
wait_until "the new pad off the taskbar" has_state "$pad" _NET_WM_STATE_SKIP_TASKBAR
echo "win_restart: the new instance runs off the taskbar"
