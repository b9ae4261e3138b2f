#include "core/layout.h"

ArrowLayout LayOutArrows(int W, int H) {
  const int width = W / 2 - 15;  // truncates toward zero, as the layout rule says
  return {{5, width, 4, H - 32}, {W / 2, width, 4, H - 32}};
}
