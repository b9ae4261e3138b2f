/*
 * Swaps arrow images through assign_, with HighlightShown recording that a move over an arrow was
 * handled. The flag is set even when setting is false, so further arrow moves assign nothing until
 * Reset clears it.
 */
#include "core/hover.h"

void HoverHighlight::wLewoMouseMove(bool setting) {
  if (!HighlightShown && setting) {
    assign_(Direction::Right, Glyph::NormalRight);
    assign_(Direction::Left, Glyph::HighlightStrip);
  }
  HighlightShown = true;
}

void HoverHighlight::wPrawoMouseMove(bool setting) {
  if (!HighlightShown && setting) {
    assign_(Direction::Left, Glyph::NormalLeft);
    assign_(Direction::Right, Glyph::HighlightRight);
  }
  HighlightShown = true;
}

void HoverHighlight::FormMouseMove() {
  if (HighlightShown) Reset();
}

bool HoverHighlight::Inside(int x, int y, const ScreenRect& pad) {
  // With left 10 and width 16, x = 10 is outside and 25 inside.
  return pad.left < x && x < pad.left + pad.width && pad.top < y && y < pad.top + pad.height;
}

bool HoverHighlight::Timer1Timer(int x, int y, const ScreenRect& pad) {
  if (Inside(x, y, pad)) return true;
  if (HighlightShown) Reset();
  return false;
}

void HoverHighlight::Reset() {
  assign_(Direction::Left, Glyph::NormalLeft);
  assign_(Direction::Right, Glyph::NormalRight);
  HighlightShown = false;
}
