#include "core/credits.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Widths chosen so each centring rule shows: line 0 differs between bold and
// regular, line 3 is wider than the strip (170 -> -4, flooring would give -5),
// line 4 is one pixel wider (162 -> 0, flooring would give -1).
constexpr std::array<int, kCreditLineCount> kRegularWidth = {110, 100, 90,  170, 162,
                                                             171, 0,   161, 151, 60};
int TestWidth(int line, bool bold) {
  return line == 0 && bold ? 120 : kRegularWidth[line];
}
constexpr std::array<int, kCreditLineCount> kExpectedX = {20, 30, 35, -4, 0, -5, 80, 0, 5, 50};

struct StepRow {
  std::int32_t tag;
  std::array<int, kCreditLineCount> y;
};

TEST(CreditsScrollStep, DrawsTenLinesAtTheOffset) {
  const StepRow rows[] = {
      // First step after start: line 0 seven rows below the strip.
      {0, {80, 93, 106, 119, 132, 145, 158, 171, 184, 197}},
      // First step after a wrap.
      {1, {79, 92, 105, 118, 131, 144, 157, 170, 183, 196}},
      // Line 0's top row on the strip's bottom row.
      {8, {72, 85, 98, 111, 124, 137, 150, 163, 176, 189}},
      // Line 0 wholly inside the strip from here.
      {20, {60, 73, 86, 99, 112, 125, 138, 151, 164, 177}},
      // Last frame of a pass: line 8's lower rows along the top edge.
      {190, {-110, -97, -84, -71, -58, -45, -32, -19, -6, 7}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("tag " + std::to_string(row.tag));
    const CreditsStep step = CreditsScrollStep(row.tag, 13, TestWidth);
    EXPECT_FALSE(step.wrapped);
    EXPECT_EQ(step.nextTag, row.tag + 1);
    ASSERT_EQ(step.draws.size(), std::size_t(kCreditLineCount));
    for (int i = 0; i < kCreditLineCount; ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      const bool bold = i == 0;
      EXPECT_EQ(step.draws[i], (CreditDraw{i, kExpectedX[i], row.y[i], TestWidth(i, bold), bold}));
    }
  }
}

TEST(CreditsScrollStep, WrapsToOneWithNothingDrawnAtTheBound) {
  struct Row {
    std::int32_t tag;
    int h;
    bool wrapped;
  };
  const Row rows[] = {
      {190, 13, false}, {191, 13, true}, {5000, 13, true},  // 7 * 13 + 100 = 191
      {197, 14, false}, {198, 14, true},                    // the bound follows the font
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("tag " + std::to_string(row.tag) + " h " + std::to_string(row.h));
    int measured = 0;
    const CreditsStep step = CreditsScrollStep(row.tag, row.h, [&](int line, bool bold) {
      ++measured;
      return TestWidth(line, bold);
    });
    EXPECT_EQ(step.wrapped, row.wrapped);
    if (row.wrapped) {
      EXPECT_TRUE(step.draws.empty());
      EXPECT_EQ(measured, 0);
      EXPECT_EQ(step.nextTag, 1);
    } else {
      EXPECT_EQ(step.draws.size(), std::size_t(kCreditLineCount));
      EXPECT_EQ(step.nextTag, row.tag + 1);
    }
  }
}

TEST(CreditLines, FixedTextsAreExact) {
  const auto& lines = CreditLines();
  const std::string stars = "              * * *              ";
  EXPECT_EQ(lines[0], "Program \"STRZALIK\"");
  EXPECT_EQ(lines[2], "Typ programu: Freeware");
  EXPECT_EQ(lines[3], stars);
  EXPECT_EQ(lines[5], stars);
  EXPECT_EQ(lines[8], "Ostatnie zmiany: 11 luty 2004    ");
  EXPECT_EQ(lines[9], std::string(33, ' '));
  for (const auto& line : lines) {
    for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
  }
}

}  // namespace
