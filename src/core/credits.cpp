#include "core/credits.h"

const std::array<std::string, kCreditLineCount>& CreditLines() {
  static const std::string stars = std::string(14, ' ') + "* * *" + std::string(14, ' ');
  static const std::array<std::string, kCreditLineCount> lines = {
      "Program \"STRZALIK\"",
      "Autorzy: zespol Strzalika",
      "Typ programu: Freeware",
      stars,
      "Strona WWW: brak",
      stars,
      "E-mail: brak",
      "Warszawa, grudzien 2026",
      "Ostatnie zmiany: 11 luty 2004" + std::string(4, ' '),
      std::string(33, ' '),
  };
  return lines;
}

CreditsStep CreditsScrollStep(std::int32_t tag, int h, const CreditWidthFn& width) {
  CreditsStep step;
  // The pass ends when line 9 has gone well past the top; the next pass
  // starts at 1, not 0.
  if (tag >= 7 * h + 100) {
    step.wrapped = true;
    step.nextTag = 1;
    return step;
  }
  step.draws.reserve(kCreditLineCount);
  for (int i = 0; i < kCreditLineCount; ++i) {
    const bool bold = i == 0;
    // Built-in division truncates toward zero, so a line wider than the strip
    // starts one pixel further right than flooring would put it.
    const int w = width(i, bold);
    step.draws.push_back({i, (kCreditsStripWidth - w) / 2, kCreditsStartY + i * h - tag, w, bold});
  }
  step.nextTag = tag + 1;
  return step;
}
