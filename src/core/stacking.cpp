#include "core/stacking.h"

PadRole RoleFor(const PadFacts& f) {
  if (!f.stayOnTop) return PadRole::Managed;
  if (f.nativeWindowsUnseen) return PadRole::Unmanaged;
  if (f.modalOpen) return PadRole::Managed;
  if (!f.ewmhManager) return PadRole::ManagedRaising;
  const bool fullScreen = f.activeFullScreen || f.activeCoversScreen;
  return f.activeIsOther && fullScreen ? PadRole::Unmanaged : PadRole::Managed;
}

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
  // A focused pad is returned but not remembered, so last_ still names the window used before it.
  if (focused != pad_) last_ = focused;
  return focused;
}
