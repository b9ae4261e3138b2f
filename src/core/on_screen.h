#pragma once
// Keeping a window where the user can take hold of it: its saved place may
// lie on a monitor that is gone, or beyond a smaller screen.

#include <cstdint>
#include <span>

#include "core/window.h"

struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// Where the window's top-left corner goes. It stays where it is while its
// grip (the part the user takes hold of, relative to the window's top-left
// corner) lies whole on the screens' available areas, across several of
// them if need be. Otherwise the whole window is moved into the area nearest
// to it (touching or overlapping counts as nearest, the larger overlap
// first, then the earlier area); where the window is larger than the area,
// its left and top edges go to the area's. No area: it stays.
ScreenPoint KeepOnScreen(ScreenRect window, ScreenRect grip, std::span<const ScreenRect> areas);
