#!/usr/bin/env bash
# The pad as a screen reader finds it through AT-SPI (Qt's bridge, on when
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set): the named window, its title-bar
# buttons and arrows and nothing hidden; then presses through AT-SPI: an
# arrow sends its key to the window the user works in, Minimize minimises,
# Close ends the program.

# A session bus of its own, with the accessibility bus that it starts on
# demand, and a runtime folder of its own for that bus's socket.
if [[ -z "${E2E_PRIVATE_BUS:-}" ]]; then
  runtime="$(mktemp -d "${TMPDIR:-/tmp}/strzalik-atspi.XXXXXX")"
  status=0
  E2E_PRIVATE_BUS=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi
source "$(dirname "$0")/lib.sh"

# Debian's python, which python3-pyatspi installs into.
atspi() {
  timeout "$E2E_TIMEOUT" /usr/bin/python3 "$E2E_DIR/atspi.py" "$@"
}

e2e_start_x openbox
start_receiver keyreceiver
# Qt's bridge connects once the accessibility bus is there: started first.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >"$E2E_TMP/a11y-bus.log" 2>&1 || fail "the accessibility bus did not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Managed by the window manager (not on top), so it can be minimised.
start_pad x=400 y=300 szerokosc=300 wysokosc=150 NaWierzchu=0

pad_in_tree() {
  atspi tree strzalik | grep -q "W lewo"
}
wait_until "the pad's arrows in the accessible tree" pad_in_tree

description="Puszczenie przycisku wysyła klawisz; przytrzymanie powtarza go, gdy repetycja jest włączona."
expected="frame: Strzalik 2.1
  text: Strzalik 2.1
    push button: Menu okna [Press]
    push button: Minimalizuj [Press]
    push button: Zamknij [Press]
  filler: 
    push button: W prawo ($description) [Press]
    filler: 
    push button: W lewo ($description) [Press]"
tree="$(atspi tree strzalik)"
[[ "$tree" == "$expected" ]] || fail "the accessible tree is:
$tree"

# A press on an arrow gives one key at the receiver, which keeps the focus.
atspi press strzalik "W prawo" || fail "pressing W prawo through AT-SPI"
wait_until "the Right key" grep -qx "key Right" "$RECEIVER_OUT"
send_marker "$RECEIVER_OUT"
[[ "$(received_keys "$RECEIVER_OUT" | tr '\n' ' ')" == "Right Home " ]] ||
  fail "the press gave: $(received_keys "$RECEIVER_OUT" | tr '\n' ' ')"
grep -qx focusout "$RECEIVER_OUT" && fail "the receiver lost the focus"

atspi press strzalik "Minimalizuj" || fail "pressing Minimalizuj through AT-SPI"
wait_until "the pad minimised" is_iconic "$pad"
e2e_screenshot "minimised"

atspi press strzalik "Zamknij" || fail "pressing Zamknij through AT-SPI"
wait_exit_ok
echo "atspi_tree: the tree names the pad's buttons; an arrow, Minimize and Close pressed through AT-SPI"
