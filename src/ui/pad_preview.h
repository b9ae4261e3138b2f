#pragma once
// The pad's operations that the configuration dialog uses for its live
// preview and for OK.

#include "core/settings.h"

class PadPreview {
 public:
  virtual ~PadPreview() = default;
  // Opacity 0..255; setting applies it at once.
  virtual int AlphaBlendValue() const = 0;
  virtual void SetAlphaBlendValue(int value) = 0;
  // Outer size in pixels, after any adjustment by the window system.
  virtual int PadWidth() const = 0;
  virtual int PadHeight() const = 0;
  virtual void SetPadWidth(int width) = 0;
  virtual void SetPadHeight(int height) = 0;
  // Colour of the pad, then of its corner panel.
  virtual void SetPadColor(TColor color) = 0;
  // LayOutArrows, left and width of both buttons only.
  virtual void LayOutArrowsHorizontal() = 0;
  // The pad's position, for SaveSettings.
  virtual PadPosition& Position() = 0;
};
