/*
 * Drives the hover highlight of two arrows through mouse moves and timer ticks, and checks which
 * image each arrow is given and in what order. The object under test reports every assignment
 * through a callback, which the fixture turns into lines of a log. One flag, HighlightShown,
 * covers both arrows and decides whether a call assigns anything.
 */
#include "core/hover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HoverTest : ::testing::Test {
  std::vector<std::string> log;
  HoverHighlight hover{[this](Direction b, Glyph g) {
    // Indexed by the glyph's numeric value, so the names must keep the order of the enumerators.
    static const char* names[] = {"normalL", "strip", "normalR", "highR"};
    log.push_back(std::string(b == Direction::Left ? "wLewo=" : "wPrawo=") +
                  names[static_cast<int>(g)]);
  }};
  // Left, top, width, height: columns 100 to 223 and rows 200 to 253.
  const ScreenRect pad{100, 200, 124, 54};
};

TEST_F(HoverTest, MovesAcrossTheGapHighlightThenResetThenHighlight) {
  hover.wLewoMouseMove(true);
  hover.wLewoMouseMove(true);  // images change only when the state changes
  hover.FormMouseMove();
  hover.wPrawoMouseMove(true);
  // The first two entries come from the first move, the next two from the reset; the last two are
  // the right arrow's highlight, which first puts the left one back to normal.
  EXPECT_EQ(log, (std::vector<std::string>{"wPrawo=normalR", "wLewo=strip", "wLewo=normalL",
                                           "wPrawo=normalR", "wLewo=normalL", "wPrawo=highR"}));
  EXPECT_TRUE(hover.HighlightShown);
}

TEST_F(HoverTest, JumpWithoutMoveOverGapKeepsLeftHighlighted) {
  hover.wLewoMouseMove(true);
  // The flag is still set from the left arrow, so this call assigns nothing.
  hover.wPrawoMouseMove(true);
  EXPECT_EQ(log, (std::vector<std::string>{"wPrawo=normalR", "wLewo=strip"}));
}

TEST_F(HoverTest, SettingOffSetsStateWithoutImagesAndResetStillAssigns) {
  hover.wPrawoMouseMove(false);
  EXPECT_TRUE(hover.HighlightShown);
  EXPECT_TRUE(log.empty());
  hover.FormMouseMove();
  EXPECT_FALSE(hover.HighlightShown);
  EXPECT_EQ(log, (std::vector<std::string>{"wLewo=normalL", "wPrawo=normalR"}));
  log.clear();
  hover.FormMouseMove();  // clear stays clear, nothing assigned
  EXPECT_TRUE(log.empty());
}

TEST_F(HoverTest, TimerBoundsAreStrictOnLeftAndTopOnly) {
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {
      {100, 220, false},  // leftmost column
      {150, 200, false},  // top row
      {223, 253, true},   // rightmost column and bottom row
      {224, 220, false},  // left + width is one past the rightmost column
      {225, 220, false}, {150, 255, false}, {101, 201, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(HoverHighlight::Inside(c.x, c.y, pad), c.inside);
  }
}

TEST_F(HoverTest, TimerResetsOnlyWhenOutsideAndShown) {
  // The return value: whether the next tick has anything to watch.
  hover.wLewoMouseMove(true);
  log.clear();
  EXPECT_TRUE(hover.Timer1Timer(150, 220, pad));  // on the title bar or anywhere inside: stays
  EXPECT_TRUE(hover.HighlightShown);
  // Column 100 counts as outside, so this tick resets both arrows and has nothing left to watch.
  EXPECT_FALSE(hover.Timer1Timer(100, 220, pad));
  EXPECT_FALSE(hover.HighlightShown);
  EXPECT_EQ(log, (std::vector<std::string>{"wLewo=normalL", "wPrawo=normalR"}));
  log.clear();
  EXPECT_FALSE(hover.Timer1Timer(0, 0, pad));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(hover.Timer1Timer(101, 201, pad)) << "the pointer on the pad: keep watching";
}

}  // namespace
