#pragma once
// The one scale of every window. The factor comes from the desktop, through
// the toolkit: Xft.dpi over 96 (192 is 200 %; a Wayland desktop that leaves
// the scaling to Xwayland programs sets it for them), QT_SCALE_FACTOR and
// QT_SCREEN_SCALE_FACTORS. Every size and place the windows and the settings
// file name is in logical pixels, the 96-dpi pixels of the design; the toolkit
// multiplies them into the screen's. Pictures of the program's own are made
// at the device pixel ratio, so nothing is an enlarged bitmap.

#include <QIcon>
#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

#include "core/window.h"

class QPainter;

// Before the application object: the factor taken exactly as the desktop
// gives it (125 % is 1.25, not rounded to 1), so the windows keep their
// proportions at every factor.
void UseDesktopScale();

// An icon of any size drawn by paint in the units of design, a square or
// rectangle of those units scaled to the size asked (at whatever device pixel
// ratio): a vector drawing, sharp at every factor.
QIcon VectorIcon(QSize design, std::function<void(QPainter&)> paint);

// A bitmap of the design (an arrow, an icon) at the device pixel ratio: each
// of its pixels a block of whole device pixels (nearest neighbour), so pixel
// art stays sharp at every factor instead of being smoothed.
QImage BlockScaled(const QImage& image, qreal ratio);

// An image of logical size at the device pixel ratio, filled with color.
QImage ImageAt(QSize size, qreal ratio, const QColor& color);

// The available areas of the screens, in logical pixels.
std::vector<ScreenRect> AvailableAreas();

// Where a window's frame goes so that it lies whole on the available area of
// the monitor it is on (or the nearest one), moved as little as it can be.
// The same rule as the pad's saved place (KeepOnScreen), with the whole
// window as what must stay in reach: a dialog's buttons are at its bottom.
QPoint KeptOnMonitor(const QRect& frame);
