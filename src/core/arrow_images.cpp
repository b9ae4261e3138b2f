/*
 * Draws the arrow pictures in memory from a single character map of a left-pointing arrow.
 * LeftArrow turns the map into row-by-row colour values, with a plain or a checkered fill; the
 * right arrows are mirrored copies of its result, and the strip joins two of its results side by
 * side. Each call builds a new image and no state is kept, so the calls can come in any order.
 */
#include "core/arrow_images.h"

#include <array>
#include <string_view>

namespace {

// The array type fixes the number of rows but not their length: each string must have Side
// characters, as LeftArrow indexes them unchecked.
constexpr int Side = 16;

// One letter per pixel: '.' transparent, 'K' black outline, 'W' white fill,
// 'F' highlighted fill (maroon or red by the checkerboard below).
constexpr std::array<std::string_view, Side> LeftArrowMap = {
    "................",  //
    "................",  //
    "........K.......",  //
    ".......KK.......",  //
    "......KFK.......",  //
    ".....KFFKKKKK...",  //
    "....KFFFFFFFK...",  //
    "...KFFFFFFFFK...",  //
    "....KFFFFFFFK...",  //
    ".....KFFKKKKK...",  //
    "......KFK.......",  //
    ".......KK.......",  //
    "........K.......",  //
    "................",  //
    "................",  //
    "................",  //
};

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Maroon = 0x800000;
constexpr std::uint32_t Red = 0xFF0000;

// With highlighting, column 4 of row 7 sums to 11 and is maroon; column 5 sums to 12 and is red.
std::uint32_t Fill(bool highlighted, int column, int row) {
  if (!highlighted) return White;
  return (column + row) % 2 != 0 ? Maroon : Red;
}

// The checkerboard is laid on the left arrow's own columns, so mirroring
// afterwards swaps which squares are maroon in the right arrow.
ArrowImage LeftArrow(bool highlighted) {
  ArrowImage image{Side, Side, std::vector<std::uint32_t>(Side * Side, TransparentColor)};
  for (int row = 0; row < Side; ++row) {
    for (int column = 0; column < Side; ++column) {
      std::uint32_t& pixel = image.pixels[static_cast<std::size_t>(row * Side + column)];
      switch (LeftArrowMap[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
        case 'K':
          pixel = Black;
          break;
        case 'F':
          pixel = Fill(highlighted, column, row);
          break;
        // Dots keep the TransparentColor the image was filled with.
        default:
          break;
      }
    }
  }
  return image;
}

// Column c moves to width - 1 - c. At width 16 the maroon pixel at column 4, row 7 lands on column
// 11, where Fill would have given red.
ArrowImage Mirrored(const ArrowImage& source) {
  ArrowImage image = source;
  for (int row = 0; row < source.height; ++row)
    for (int column = 0; column < source.width; ++column)
      image.pixels[static_cast<std::size_t>(row * source.width + column)] =
          source.At(source.width - 1 - column, row);
  return image;
}

}  // namespace

ArrowImage NormalLeftArrow() {
  return LeftArrow(false);
}

ArrowImage HighlightedLeftStrip() {
  const ArrowImage first = LeftArrow(true);
  const ArrowImage second = LeftArrow(false);
  // Pixels are appended, so each 32-pixel row must be finished before the next: highlighted arrow
  // in columns 0 to 15, normal one in 16 to 31.
  ArrowImage strip{2 * Side, Side, {}};
  strip.pixels.reserve(static_cast<std::size_t>(2 * Side * Side));
  for (int row = 0; row < Side; ++row) {
    for (int column = 0; column < Side; ++column) strip.pixels.push_back(first.At(column, row));
    for (int column = 0; column < Side; ++column) strip.pixels.push_back(second.At(column, row));
  }
  return strip;
}

ArrowImage NormalRightArrow() {
  return Mirrored(LeftArrow(false));
}

ArrowImage HighlightedRightArrow() {
  return Mirrored(LeftArrow(true));
}
