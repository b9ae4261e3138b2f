#!/usr/bin/env bash
# The program run from where `make install` put it keeps its settings in the
# user's configuration folder: ~/.config/strzalik/strzalik.ini, or
# $XDG_CONFIG_HOME/strzalik/strzalik.ini, whose folder the first save
# creates; it writes nothing beside itself. A copy of the same executable
# elsewhere keeps its settings beside itself. Needs install_layout.sh's prefix.
source "$(dirname "$0")/install_lib.sh"

[[ -x "$PREFIX/bin/strzalik" ]] || fail "no installed program at $PREFIX (install_layout runs first)"
prefix_files() { (cd "$PREFIX" && find . | sort); }
before="$(prefix_files)"
e2e_start_x openbox

# run_and_close ENV...: starts the program with the environment changes, waits
# for the pad, checks its place when POSITION is set, closes it (confirming
# when asked) and waits for the end.
run_and_close() {
  env "$@" "$PROGRAM" >"$E2E_TMP/program.out" 2>&1 &
  PROGRAM_PID=$!
  E2E_PIDS+=("$PROGRAM_PID")
  local pad
  pad="$(wait_pad)"
  if [[ -n "${POSITION:-}" ]]; then
    at_position() { [[ "$(window_position "$pad")" == "$POSITION" ]]; }
    wait_until "the pad at $POSITION" at_position
  fi
  if [[ "${CONFIRM:-}" == yes ]]; then
    close_pad_confirmed "$pad"
  else
    close_pad "$pad"
  fi
  wait_exit_ok
}

# ~/.config: read at start (the pad where the file says), written at the end.
PROGRAM="$PREFIX/bin/strzalik"
home="$E2E_TMP/home"
SETTINGS="$home/.config/strzalik/strzalik.ini"
# --help names the file, and needs no display.
help="$(env -u DISPLAY -u XDG_CONFIG_HOME HOME="$home" "$PROGRAM" --help)" || fail "--help failed"
grep -qxF "Settings file: $SETTINGS" <<<"$help" || fail "--help says: $help"
mkdir -p "$(dirname "$SETTINGS")"
write_settings x=200 y=150 ZapPolozenie=1 ZapamietywacUstawienia=1
POSITION="200 150" run_and_close -u XDG_CONFIG_HOME HOME="$home"
settings_complete || fail "~/.config file after the run: $(cat "$SETTINGS")"
grep -qx "x=200" "$SETTINGS" || fail "position not kept: $(cat "$SETTINGS")"
[[ "$(prefix_files)" == "$before" ]] || fail "the run wrote beside the program: $(prefix_files)"
echo "~/.config: read and written ($SETTINGS)"

# A relative XDG_CONFIG_HOME does not count: ~/.config again.
write_settings x=300 y=250 ZapPolozenie=1 ZapamietywacUstawienia=1
(cd "$E2E_TMP" && POSITION="300 250" run_and_close XDG_CONFIG_HOME=relative HOME="$home")
[[ ! -e "$E2E_TMP/relative" ]] || fail "a relative XDG_CONFIG_HOME was used"
grep -qx "x=300" "$SETTINGS" || fail "relative XDG_CONFIG_HOME: ~/.config not used"

# An absolute XDG_CONFIG_HOME with no folder yet: the first save makes it.
xdg="$E2E_TMP/xdg"
CONFIRM=yes run_and_close XDG_CONFIG_HOME="$xdg" HOME="$home"
SETTINGS="$xdg/strzalik/strzalik.ini"
[[ -f "$SETTINGS" ]] || fail "nothing written under XDG_CONFIG_HOME: $(find "$xdg" 2>&1)"
settings_complete || fail "XDG_CONFIG_HOME file: $(cat "$SETTINGS")"
[[ "$(prefix_files)" == "$before" ]] || fail "the run wrote beside the program: $(prefix_files)"
echo "XDG_CONFIG_HOME: the folder was created and the file written ($SETTINGS)"

# The same executable copied elsewhere is portable: settings beside itself.
mkdir -p "$E2E_TMP/usb"
cp "$PREFIX/bin/strzalik" "$E2E_TMP/usb/strzalik"
PROGRAM="$E2E_TMP/usb/strzalik"
SETTINGS="$E2E_TMP/usb/strzalik.ini"
write_settings x=220 y=170 ZapPolozenie=1 ZapamietywacUstawienia=1
home2="$E2E_TMP/home2"
mkdir -p "$home2"
POSITION="220 170" run_and_close XDG_CONFIG_HOME="$xdg-2" HOME="$home2"
settings_complete || fail "the copy's own file: $(cat "$SETTINGS")"
[[ ! -e "$home2/.config/strzalik" && ! -e "$xdg-2" ]] || fail "the copy wrote into the user's folders"
echo "portable copy: settings beside itself ($SETTINGS)"
