#pragma once
// The four arrow images of the pad, built from their letter maps: 16-colour
// pictures whose lime pixels are transparent.

#include <cstdint>
#include <vector>

// Pixels as 0xRRGGBB, row by row from the top; lime (0x00FF00) is the
// transparent colour.
struct ArrowImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

constexpr std::uint32_t TransparentColor = 0x00FF00;

ArrowImage NormalLeftArrow();        // held by wlewo1, 16 x 16
ArrowImage HighlightedLeftStrip();   // held by wlewo2, 32 x 16: highlighted, then normal
ArrowImage NormalRightArrow();       // held by wPrawo1, 16 x 16
ArrowImage HighlightedRightArrow();  // held by wPrawo2, 16 x 16
