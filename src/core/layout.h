#pragma once
// Where the two arrow buttons stand for a given outer size of the pad.

struct ArrowPlace {
  int left, width, top, height;
};

struct ArrowLayout {
  ArrowPlace wLewo;
  ArrowPlace wPrawo;
};

// Which values a caller sets; the rest stay (the anchoring keeps heights).
enum class LayoutValues { All, LeftWidthHeight, LeftWidth };

// W and H are the pad's outer width and height. The gap between the buttons
// is always 10 pixels.
ArrowLayout LayOutArrows(int W, int H);
