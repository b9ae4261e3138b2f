/*
 * Checks the places LayOutArrows gives the two buttons for a few window sizes, and that the gap
 * between them stays at 10.
 */
#include "core/layout.h"

#include <gtest/gtest.h>

namespace {

TEST(LayOutArrows, PlacesBothButtonsWithATenPixelGap) {
  struct Case {
    int W, H;
    ArrowPlace left, right;
  };
  // Each place lists left, width, top, height. For 124 x 54 the half is 62: the right button
  // starts there, the width is 62 - 15 = 47, and the height is 54 - 32 = 22.
  const Case cases[] = {
      {124, 54, {5, 47, 4, 22}, {62, 47, 4, 22}},
      {125, 54, {5, 47, 4, 22}, {62, 47, 4, 22}},  // W / 2 drops the half: as 124 above
      {300, 200, {5, 135, 4, 168}, {150, 135, 4, 168}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.W << "x" << c.H);
    const ArrowLayout l = LayOutArrows(c.W, c.H);
    EXPECT_EQ(l.wLewo.left, c.left.left);
    EXPECT_EQ(l.wLewo.width, c.left.width);
    EXPECT_EQ(l.wLewo.top, c.left.top);
    EXPECT_EQ(l.wLewo.height, c.left.height);
    EXPECT_EQ(l.wPrawo.left, c.right.left);
    EXPECT_EQ(l.wPrawo.width, c.right.width);
    EXPECT_EQ(l.wPrawo.top, c.right.top);
    EXPECT_EQ(l.wPrawo.height, c.right.height);
    EXPECT_EQ(l.wPrawo.left - (l.wLewo.left + l.wLewo.width), 10);
  }
}

}  // namespace
