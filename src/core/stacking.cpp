#include "core/stacking.h"

bool ShouldRaisePad(bool heldOnTop, const std::vector<CoveringWindow>& above) {
  if (!heldOnTop) return false;
  for (const CoveringWindow& window : above)
    if (!window.popup && !window.ownProgram) return true;
  return false;
}

void FocusHistory::PointerEntered(WindowHandle window) {
  if (window != 0 && window != pad_) last_ = window;
}

WindowHandle FocusHistory::Foreground(WindowHandle focused) {
  if (focused == 0) return last_;
  if (focused != pad_) last_ = focused;
  return focused;
}
