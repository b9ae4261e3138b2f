#pragma once
// The program's one interface to the window system. The X11 backend lives in
// x11/, a recording fake for the tests in fake/.

#include <string>

#include "core/window.h"

class Platform : public ForegroundService, public KeyInjector {
 public:
  // Full path of the running executable.
  virtual std::string ExecutablePath() = 0;

  // Keeps a top-level window of the program off the taskbar. Called for each
  // of the program's windows once its native window exists (again after the
  // native window is created anew).
  virtual void SetSkipTaskbar(WindowHandle window) = 0;

  // Starts the executable at path as a new, detached process. False when it
  // could not be started.
  virtual bool StartDetached(const std::string& path) = 0;

  // Starts a move of the window with the keyboard through the window
  // manager (the window menu's Move).
  virtual void StartKeyboardMove(WindowHandle window) = 0;

  // A sentence for the error box when injected keys cannot work at all (no
  // XTEST, no keycode for an arrow), else empty.
  virtual std::string InjectionProblem() = 0;
  // A sentence for the plain message box when injected keys reach only some
  // programs (an Xwayland server), else empty.
  virtual std::string InjectionNotice() = 0;
};
