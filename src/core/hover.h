#pragma once
// The highlight of the arrow under the pointer, and its reset when the
// pointer moves over the pad's own surface or leaves the pad.

#include <functional>

#include "core/window.h"

// Which holder's image an arrow button is given.
enum class Glyph {
  NormalLeft,      // wlewo1
  HighlightStrip,  // wlewo2: highlighted left, then normal left
  NormalRight,     // wPrawo1
  HighlightRight,  // wPrawo2
};

class HoverHighlight {
 public:
  using Assign = std::function<void(Direction button, Glyph glyph)>;
  explicit HoverHighlight(Assign assign) : assign_(std::move(assign)) {}

  // Pointer moves over wLewo / wPrawo; setting is AktywnoscKlawiszy.
  void wLewoMouseMove(bool setting);
  void wPrawoMouseMove(bool setting);
  // Second part of FormMouseMove: a move over the pad's own surface.
  void FormMouseMove();
  // Tick of Timer1: resets when the pointer is outside the pad's outer
  // bounds. Left and top edges count as outside, right and bottom as inside.
  // Returns false when nothing is left to watch (no highlight, the pointer
  // outside): until the pointer comes back the ticks would do nothing, so
  // the timer may rest.
  bool Timer1Timer(int x, int y, const ScreenRect& pad);

  static bool Inside(int x, int y, const ScreenRect& pad);

  bool HighlightShown = false;

 private:
  void Reset();
  Assign assign_;
};
