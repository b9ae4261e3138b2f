/*
 * Checks the arrow images pixel by pixel against two hand-drawn letter maps, then counts their
 * colours as a whole. The right arrows have no maps of their own: they are compared with the left
 * ones read backwards. A table row names the function that makes an image, the cell to look at and
 * the map, which ColorOf turns into pixel values.
 */
#include "core/arrow_images.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace {

using Map = std::array<const char*, 16>;

// The pictures as the pad must show them, written out letter by letter.
constexpr Map NormalLeft = {
    "................", "................", "........K.......", ".......KK.......",
    "......KWK.......", ".....KWWKKKKK...", "....KWWWWWWWK...", "...KWWWWWWWWK...",
    "....KWWWWWWWK...", ".....KWWKKKKK...", "......KWK.......", ".......KK.......",
    "........K.......", "................", "................", "................",
};
constexpr Map HighlightedLeft = {
    "................", "................", "........K.......", ".......KK.......",
    "......KMK.......", ".....KMRKKKKK...", "....KMRMRMRMK...", "...KMRMRMRMRK...",
    "....KMRMRMRMK...", ".....KMRKKKKK...", "......KMK.......", ".......KK.......",
    "........K.......", "................", "................", "................",
};

// A letter outside the table makes at() throw, so a slip in a map fails the test instead of
// matching some default colour.
std::uint32_t ColorOf(char letter) {
  static const std::map<char, std::uint32_t> colors = {
      {'.', 0x00FF00}, {'K', 0x000000}, {'W', 0xFFFFFF}, {'M', 0x800000}, {'R', 0xFF0000}};
  return colors.at(letter);
}

// Compares one 16 x 16 cell of `image`, starting at column `offset`, with a
// map, optionally read mirrored; reports the first differing pixel.
void ExpectCell(const ArrowImage& image, int offset, const Map& map, bool mirrored) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Mirroring turns columns only: the tip in row 7, at letter 3 of the map, is expected at x =
      // 12.
      const char letter = map[static_cast<std::size_t>(y)][mirrored ? 15 - x : x];
      // A failed ASSERT leaves this function alone, so the calling test goes on to its next case.
      ASSERT_EQ(image.At(offset + x, y), ColorOf(letter))
          << "pixel " << x << "," << y << " should be '" << letter << "'";
    }
  }
}

struct Case {
  const char* name;
  ArrowImage (*make)();
  int width;
  int offset;
  const Map* map;
  bool mirrored;
};

TEST(ArrowImages, EveryImageMatchesItsMapPixelForPixel) {
  const Case cases[] = {
      {"wlewo1 normal left", NormalLeftArrow, 16, 0, &NormalLeft, false},
      {"wlewo2 first cell, highlighted left", HighlightedLeftStrip, 32, 0, &HighlightedLeft, false},
      {"wlewo2 second cell, normal left", HighlightedLeftStrip, 32, 16, &NormalLeft, false},
      {"wPrawo1 normal right", NormalRightArrow, 16, 0, &NormalLeft, true},
      {"wPrawo2 highlighted right", HighlightedRightArrow, 16, 0, &HighlightedLeft, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArrowImage image = c.make();
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, 16);
    // The size is checked before any pixel is read, since the strip's second cell reaches column
    // 31.
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width * 16));
    ExpectCell(image, c.offset, *c.map, c.mirrored);
  }
}

// Map equality also catches a stray colour, which would add a key. Each 16 x 16 cell must add up
// to 256, as 28 + 28 + 200 does; the strip's five counts give 512.
TEST(ArrowImages, OutlineAndFillCounts) {
  const struct {
    const char* name;
    ArrowImage image;
    std::map<std::uint32_t, int> counts;
  } cases[] = {
      {"normal left", NormalLeftArrow(), {{0x000000, 28}, {0xFFFFFF, 28}, {0x00FF00, 200}}},
      {"wlewo2 strip",
       HighlightedLeftStrip(),
       {{0x000000, 56}, {0x800000, 16}, {0xFF0000, 12}, {0xFFFFFF, 28}, {0x00FF00, 400}}},
      {"normal right", NormalRightArrow(), {{0x000000, 28}, {0xFFFFFF, 28}, {0x00FF00, 200}}},
      {"highlighted right",
       HighlightedRightArrow(),
       {{0x000000, 28}, {0x800000, 16}, {0xFF0000, 12}, {0x00FF00, 200}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t pixel : c.image.pixels) ++counts[pixel];
    EXPECT_EQ(counts, c.counts);
  }
}

}  // namespace
