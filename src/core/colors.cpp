#include "core/colors.h"

namespace {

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
      {"clBlack", clBlack},
      {"clMaroon", clMaroon},
      {"clGreen", clGreen},
      {"clOlive", clOlive},
      {"clNavy", clNavy},
      {"clPurple", clPurple},
      {"clTeal", clTeal},
      {"clGray", clGray},
      {"clSilver", clSilver},
      {"clRed", clRed},
      {"clLime", clLime},
      {"clYellow", clYellow},
      {"clBlue", clBlue},
      {"clFuchsia", clFuchsia},
      {"clAqua", clAqua},
      {"clWhite", clWhite},
      {"clMoneyGreen", clMoneyGreen},
      {"clSkyBlue", clSkyBlue},
      {"clCream", clCream},
      {"clMedGray", clMedGray},
      {"clActiveBorder", clActiveBorder},
      {"clActiveCaption", clActiveCaption},
      {"clAppWorkSpace", clAppWorkSpace},
      {"clBackground", clBackground},
      {"clBtnFace", clBtnFace},
      {"clBtnHighlight", clBtnHighlight},
      {"clBtnShadow", clBtnShadow},
      {"clBtnText", clBtnText},
      {"clCaptionText", clCaptionText},
      {"clGradientActiveCaption", clGradientActiveCaption},
      {"clGradientInactiveCaption", clGradientInactiveCaption},
      {"clGrayText", clGrayText},
      {"clHighlight", clHighlight},
      {"clHighlightText", clHighlightText},
      {"clHotLight", clHotLight},
      {"clInactiveBorder", clInactiveBorder},
      {"clInactiveCaption", clInactiveCaption},
      {"clInactiveCaptionText", clInactiveCaptionText},
      {"clInfoBk", clInfoBk},
      {"clInfoText", clInfoText},
      {"clMenu", clMenu},
      {"clMenuBar", clMenuBar},
      {"clMenuHighlight", clMenuHighlight},
      {"clMenuText", clMenuText},
      {"clScrollBar", clScrollBar},
      {"cl3DDkShadow", cl3DDkShadow},
      {"cl3DLight", cl3DLight},
      {"clWindow", clWindow},
      {"clWindowFrame", clWindowFrame},
      {"clWindowText", clWindowText},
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
