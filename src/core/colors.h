#pragma once
// Colour values (0x00BBGGRR, or 0xFF000000 plus a system colour index) and
// the colour box's list of named colours.

#include <array>
#include <cstdint>

#include "core/settings.h"

struct NamedColor {
  const char* name;
  TColor value;
};

// The colour box's 50 entries in their order: 20 RGB colours, then 30
// system colours.
const std::array<NamedColor, 50>& ColorBoxEntries();

// What a colour value looks like on screen, as 0xRRGGBB. System colours come
// from a fixed table of the classic desktop defaults, so a settings file looks
// the same on every desktop.
std::uint32_t ColorToRgb(TColor color);
