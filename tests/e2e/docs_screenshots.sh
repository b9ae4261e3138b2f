#!/usr/bin/env bash
# The README's pictures: the pad and the configuration dialog of the real
# program under Xvfb with openbox, at 100 % and at 200 % (Xft.dpi 192), taken
# by the tests' own helpers. Not a test; run it by hand after a change of the
# windows' looks, look at the pictures, and commit them.
# Usage: tests/e2e/docs_screenshots.sh [FOLDER]   (default: docs/ of the source)
source "$(dirname "$0")/win_lib.sh"

out="${1:-$E2E_DIR/../../docs}"
mkdir -p "$out"
PAD_COLOR="#4080C0"  # Kolor below, which is BGR
DIALOG_COLOR="#C8D9A6"

e2e_start_x openbox

# shoot DPI SUFFIX: the pad and the dialog at Xft.dpi DPI, into pad$SUFFIX.png
# and konfiguracja$SUFFIX.png.
shoot() {
  echo "Xft.dpi: $1" | xrdb -merge
  E2E_SCALE=$(($1 / 96))
  start_pad x=100 y=100 szerokosc=180 wysokosc=80 Kolor=\$C08040 NaWierzchu=1
  wait_until "the pad painted" window_shows "$pad" "$E2E_TMP/pad.png" "$PAD_COLOR"
  cp "$E2E_TMP/pad.png" "$out/pad$2.png"

  open_window_menu "$pad"
  dialog="$(open_configuration)"
  wait_until "the dialog painted" window_shows "$dialog" "$E2E_TMP/dialog.png" "$DIALOG_COLOR"
  cp "$E2E_TMP/dialog.png" "$out/konfiguracja$2.png"
  kill "$PROGRAM_PID"
  wait_exit
}

shoot 96 ""
shoot 192 "-200"
echo "pictures in $out: pad.png konfiguracja.png (100 %), pad-200.png konfiguracja-200.png (200 %)"
