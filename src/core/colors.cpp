#include "core/colors.h"

namespace {

constexpr TColor Sys(int index) {
  return static_cast<TColor>(0xFF000000u | unsigned(index));
}

// Default system colours by index, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 31> kSystemColors = {
    0xC8C8C8,  // 0 scroll bar
    0x000000,  // 1 background (desktop)
    0x99B4D1,  // 2 active caption
    0xBFCDDB,  // 3 inactive caption
    0xF0F0F0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x646464,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0x000000,  // 9 caption text
    0xB4B4B4,  // 10 active border
    0xF4F7FC,  // 11 inactive border
    0xABABAB,  // 12 application workspace
    0x3399FF,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xF0F0F0,  // 15 button face
    0xA0A0A0,  // 16 button shadow
    0x6D6D6D,  // 17 grey text
    0x000000,  // 18 button text
    0x434E54,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x696969,  // 21 3-D dark shadow
    0xE3E3E3,  // 22 3-D light
    0x000000,  // 23 info text
    0xFFFFE1,  // 24 info background
    0x000000,  // 25 unused
    0x0066CC,  // 26 hot-tracked item
    0xB9D1EA,  // 27 gradient of the active caption
    0xD7E4F2,  // 28 gradient of the inactive caption
    0x3399FF,  // 29 menu highlight
    0xF0F0F0,  // 30 menu bar
};

}  // namespace

const std::array<NamedColor, 50>& ColorBoxEntries() {
  static const std::array<NamedColor, 50> entries = {{
      {"clBlack", 0x000000},
      {"clMaroon", 0x000080},
      {"clGreen", 0x008000},
      {"clOlive", 0x008080},
      {"clNavy", 0x800000},
      {"clPurple", 0x800080},
      {"clTeal", 0x808000},
      {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0},
      {"clRed", 0x0000FF},
      {"clLime", 0x00FF00},
      {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},
      {"clFuchsia", 0xFF00FF},
      {"clAqua", 0xFFFF00},
      {"clWhite", 0xFFFFFF},
      {"clMoneyGreen", 0xC0DCC0},
      {"clSkyBlue", 0xF0CAA6},
      {"clCream", 0xF0FBFF},
      {"clMedGray", 0xA4A0A0},
      {"clActiveBorder", Sys(10)},
      {"clActiveCaption", Sys(2)},
      {"clAppWorkSpace", Sys(12)},
      {"clBackground", Sys(1)},
      {"clBtnFace", Sys(15)},
      {"clBtnHighlight", Sys(20)},
      {"clBtnShadow", Sys(16)},
      {"clBtnText", Sys(18)},
      {"clCaptionText", Sys(9)},
      {"clGradientActiveCaption", Sys(27)},
      {"clGradientInactiveCaption", Sys(28)},
      {"clGrayText", Sys(17)},
      {"clHighlight", Sys(13)},
      {"clHighlightText", Sys(14)},
      {"clHotLight", Sys(26)},
      {"clInactiveBorder", Sys(11)},
      {"clInactiveCaption", Sys(3)},
      {"clInactiveCaptionText", Sys(19)},
      {"clInfoBk", Sys(24)},
      {"clInfoText", Sys(23)},
      {"clMenu", Sys(4)},
      {"clMenuBar", Sys(30)},
      {"clMenuHighlight", Sys(29)},
      {"clMenuText", Sys(7)},
      {"clScrollBar", Sys(0)},
      {"cl3DDkShadow", Sys(21)},
      {"cl3DLight", Sys(22)},
      {"clWindow", Sys(5)},
      {"clWindowFrame", Sys(6)},
      {"clWindowText", Sys(8)},
  }};
  return entries;
}

std::uint32_t ColorToRgb(TColor color) {
  const auto bits = static_cast<std::uint32_t>(color);
  // Any negative value names a system colour by its low byte, as the classic
  // colour conversion does; indices past the table show black.
  if (color < 0) {
    const unsigned index = bits & 0xFF;
    return index < kSystemColors.size() ? kSystemColors[index] : 0x000000;
  }
  // Top bytes 0x01..0x7F (palette-relative forms) keep their low 24 bits as
  // RGB; there is no palette to be relative to.
  const std::uint32_t r = bits & 0xFF, g = (bits >> 8) & 0xFF, b = (bits >> 16) & 0xFF;
  return (r << 16) | (g << 8) | b;
}
