/*
 * Runs KeepOnScreen over a table of saved positions and screen areas for a pad of fixed size. A
 * position stays as it is while the areas together cover the whole grip; otherwise the pad is
 * moved fully into one area, or to its top-left corner if it does not fit.
 */
#include "core/on_screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A pad of 124 x 54 whose grip (the title bar's icon and a stretch of its
// caption) is 60 x 18 at 3, 3.
constexpr int kWidth = 124, kHeight = 54;
// Relative to the pad's corner. Saved at x 1210, the grip spans 1213 to 1273 and is still on the
// 1280-wide screen; at 1250 it would reach 1313, so the pad moves to 1280 - 124 = 1156.
constexpr ScreenRect kGrip{3, 3, 60, 18};

const ScreenRect kLaptop{0, 0, 1280, 800};
const ScreenRect kMonitorRight{1280, 0, 1920, 1080};

TEST(KeepOnScreen, Places) {
  struct Row {
    const char* name;
    ScreenPoint saved;
    std::vector<ScreenRect> areas;
    ScreenPoint placed;
  };
  // In the row with the grip half beyond the shorter screen, the pad at 1250, 790 has 30 x 10
  // pixels on the first screen and 94 x 54 on the second, so the second is chosen. In the row of
  // extremes, INT_MAX + 124 does not fit an int, yet the pad must still land on the screen.
  const std::vector<Row> rows = {
      {"on screen: stays", {100, 100}, {kLaptop}, {100, 100}},
      {"lower part below the screen, grip on it: stays", {100, 770}, {kLaptop}, {100, 770}},
      {"right part off, grip on: stays", {1210, 100}, {kLaptop}, {1210, 100}},
      {"frame off the left edge, grip on: stays", {-3, 100}, {kLaptop}, {-3, 100}},
      {"off right", {1250, 100}, {kLaptop}, {1280 - kWidth, 100}},
      {"off left", {-40, 100}, {kLaptop}, {0, 100}},
      {"off top", {100, -4}, {kLaptop}, {100, 0}},
      {"off bottom", {100, 790}, {kLaptop}, {100, 800 - kHeight}},
      {"far off, a lower resolution", {5000, 5000}, {kLaptop}, {1280 - kWidth, 800 - kHeight}},
      {"the 32-bit extremes", {INT_MAX, INT_MIN}, {kLaptop}, {1280 - kWidth, 0}},
      {"on the second of two screens: stays", {2500, 900}, {kLaptop, kMonitorRight}, {2500, 900}},
      {"the second screen gone", {2500, 900}, {kLaptop}, {1280 - kWidth, 800 - kHeight}},
      {"grip across both screens: stays", {1250, 100}, {kLaptop, kMonitorRight}, {1250, 100}},
      {"grip half beyond the shorter screen",
       {1250, 790},
       {kLaptop, kMonitorRight},
       {1280, 790}},  // the taller one holds more of the pad
      {"beyond both: the nearer one", {5000, 100}, {kLaptop, kMonitorRight}, {3200 - kWidth, 100}},
      {"left of both: the nearer one", {-5000, 900}, {kLaptop, kMonitorRight}, {0, 800 - kHeight}},
      {"grip under a top panel", {100, 10}, {{0, 30, 1280, 770}}, {100, 30}},
      {"screen smaller than the pad: its top-left corner", {50, 50}, {{0, 0, 100, 40}}, {0, 0}},
      {"no screen: stays", {5000, 5000}, {}, {5000, 5000}},
      {"empty areas are no screens", {5000, 100}, {{0, 0, 0, 0}, kLaptop}, {1280 - kWidth, 100}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ScreenPoint placed =
        KeepOnScreen({row.saved.x, row.saved.y, kWidth, kHeight}, kGrip, row.areas);
    EXPECT_EQ(placed.x, row.placed.x);
    EXPECT_EQ(placed.y, row.placed.y);
  }
}

}  // namespace
