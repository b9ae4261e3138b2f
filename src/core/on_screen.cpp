#include "core/on_screen.h"

#include <algorithm>
#include <vector>

namespace {

// A rectangle with right and bottom just outside it, in 64 bits: a place read
// from the settings file may lie anywhere in the 32-bit range.
struct Box {
  std::int64_t left, top, right, bottom;

  explicit Box(const ScreenRect& r)
      : left(r.left), top(r.top), right(left + r.width), bottom(top + r.height) {}
  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};

// True when the boxes together cover every pixel of r. Their edges cut r
// into cells that each lie wholly inside or outside every box, so one pixel
// of each cell tells.
bool Covered(const Box& r, const std::vector<Box>& boxes) {
  std::vector<std::int64_t> xs = {r.left, r.right}, ys = {r.top, r.bottom};
  for (const Box& b : boxes) {
    for (std::int64_t x : {b.left, b.right})
      if (x > r.left && x < r.right) xs.push_back(x);
    for (std::int64_t y : {b.top, b.bottom})
      if (y > r.top && y < r.bottom) ys.push_back(y);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    if (xs[i] == xs[i + 1]) continue;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      if (ys[j] == ys[j + 1]) continue;
      const bool inside = std::any_of(boxes.begin(), boxes.end(),
                                      [&](const Box& b) { return b.Contains(xs[i], ys[j]); });
      if (!inside) return false;
    }
  }
  return true;
}

// The gap between two ranges along one axis, 0 when they touch or overlap.
std::int64_t Gap(std::int64_t begin1, std::int64_t end1, std::int64_t begin2, std::int64_t end2) {
  return std::max<std::int64_t>({0, begin2 - end1, begin1 - end2});
}

std::int64_t Overlap(std::int64_t begin1, std::int64_t end1, std::int64_t begin2,
                     std::int64_t end2) {
  return std::max<std::int64_t>(0, std::min(end1, end2) - std::max(begin1, begin2));
}

// The edge that puts a span of size length, now at at, inside [begin, end).
int Inside(std::int64_t at, std::int64_t length, std::int64_t begin, std::int64_t end) {
  if (length >= end - begin) return static_cast<int>(begin);
  return static_cast<int>(std::clamp(at, begin, end - length));
}

}  // namespace

ScreenPoint KeepOnScreen(ScreenRect window, ScreenRect grip, std::span<const ScreenRect> areas) {
  std::vector<Box> usable;
  for (const ScreenRect& a : areas)
    if (a.width > 0 && a.height > 0) usable.emplace_back(a);
  const ScreenPoint here{window.left, window.top};
  if (usable.empty()) return here;

  const Box w(window);
  Box g(grip);
  g.left += w.left;
  g.right += w.left;
  g.top += w.top;
  g.bottom += w.top;
  if (g.right > g.left && g.bottom > g.top && Covered(g, usable)) return here;

  const Box* nearest = nullptr;
  double bestDistance = 0;
  std::int64_t bestOverlap = 0;
  for (const Box& a : usable) {
    const std::int64_t dx = Gap(w.left, w.right, a.left, a.right);
    const std::int64_t dy = Gap(w.top, w.bottom, a.top, a.bottom);
    // In floating point: a gap from a far-off saved place can pass 32 bits,
    // and its square 64. Touching and overlapping (0) stay exact.
    const double distance = double(dx) * double(dx) + double(dy) * double(dy);
    const std::int64_t overlap =
        Overlap(w.left, w.right, a.left, a.right) * Overlap(w.top, w.bottom, a.top, a.bottom);
    if (!nearest || distance < bestDistance ||
        (distance == bestDistance && overlap > bestOverlap)) {
      nearest = &a;
      bestDistance = distance;
      bestOverlap = overlap;
    }
  }
  return {Inside(w.left, window.width, nearest->left, nearest->right),
          Inside(w.top, window.height, nearest->top, nearest->bottom)};
}
