#pragma once
// The about box's scrolling credits: the ten lines and one scroll step as
// data, so the frame each tick draws can be checked without a display.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr int kCreditLineCount = 10;
// Width of the strip the credits scroll in.
inline constexpr int kCreditsStripWidth = 161;
// The top of line 0 at offset 0: seven rows below the strip's bottom edge, so
// the text enters from below.
inline constexpr int kCreditsStartY = 80;

// The credit lines in drawing order (plain ASCII, as every text of the box).
const std::array<std::string, kCreditLineCount>& CreditLines();

struct CreditDraw {
  int line;  // index into CreditLines()
  int x;     // top-left corner of the text, relative to the strip
  int y;
  int width;  // as measured; the opaque background is width x h
  bool bold;  // line 0 is red and bold, the others black and regular
  bool operator==(const CreditDraw&) const = default;
};

struct CreditsStep {
  bool wrapped = false;           // the offset went back to 1; nothing drawn
  std::vector<CreditDraw> draws;  // in drawing order; empty after a wrap
  std::int32_t nextTag = 0;
};

// Measures a line's width in the strip's font, bold or regular.
using CreditWidthFn = std::function<int(int line, bool bold)>;

// One scroll step at offset tag with line height h.
CreditsStep CreditsScrollStep(std::int32_t tag, int h, const CreditWidthFn& width);
