#include "core/target.h"

int TargetTracker::WmMouseActivate(int hitTest, WindowHandle foreground) {
  // A pointer that came fast, or by a jump, straight onto an arrow crossed no
  // part of the pad's own surface, so no move told which window the user
  // works in now: the window still in the foreground at the press is that
  // window. Handing the foreground to an older one would send the key there,
  // or, where the focus follows the pointer, to the pad.
  if (foreground != 0) TargetWindow = foreground;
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
