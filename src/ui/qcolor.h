#pragma once
// A colour value as the widgets paint it.

#include <QColor>

#include "core/colors.h"

inline QColor ToQColor(TColor color) {
  return QColor::fromRgb(ColorToRgb(color));  // alpha ignored: always opaque
}
