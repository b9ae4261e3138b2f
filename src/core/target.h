#pragma once
// Keeps the window the user was working in, and hands the foreground back to
// it whenever the pad gets it through the mouse, so keys reach that window.

#include "core/window.h"

// Hit-test codes of a mouse activation.
enum HitTest : int {
  HTCLIENT = 1,
  HTCAPTION = 2,
  HTSYSMENU = 3,
  HTMINBUTTON = 8,
  HTBORDER = 18,
  HTCLOSE = 20,
};

class TargetTracker {
 public:
  explicit TargetTracker(ForegroundService& windows) : windows_(windows) {}

  // First step of the pad's creation.
  void FormCreate() { TargetWindow = windows_.GetForegroundWindow(); }
  // A press on the pad while `foreground` (not the pad) is the foreground
  // window; answered 0.
  int WmMouseActivate(int hitTest, WindowHandle foreground);
  // A pointer move over the pad's own surface (first part of FormMouseMove).
  void FormMouseMove(WindowHandle pad);
  void FormClick() { windows_.SetForegroundWindow(TargetWindow); }
  void FormDblClick() { windows_.SetForegroundWindow(TargetWindow); }
  // A press on one of the pad's controls while the pad is the foreground
  // window, which a window manager may make it in spite of its refusal of the
  // focus: the control's keys must still reach the target.
  void HandBack() { windows_.SetForegroundWindow(TargetWindow); }

  // Never checked or cleared: it may name a closed window, or be 0.
  WindowHandle TargetWindow = 0;

 private:
  ForegroundService& windows_;
};
