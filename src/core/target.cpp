#include "core/target.h"

int TargetTracker::WmMouseActivate(int hitTest) {
  if (hitTest != HTCAPTION) windows_.SetForegroundWindow(TargetWindow);
  return 0;
}

void TargetTracker::FormMouseMove(WindowHandle pad) {
  const WindowHandle foreground = windows_.GetForegroundWindow();
  if (foreground == pad)
    windows_.SetForegroundWindow(TargetWindow);
  else
    TargetWindow = foreground;
}
