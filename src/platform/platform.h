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

  // The pad's native window exists and is about to be shown (again after it
  // is created anew, or restored): the backend gives it the role that keeps
  // it where its style says, above every other program's window when it
  // stays on top, full-screen ones included.
  virtual void PadWindowShown(WindowHandle pad, bool stayOnTop) = 0;
  // While one of the program's modal windows is open the pad is not held
  // above the windows of other programs; its place on top comes back when
  // the last one closes. The native window stays the same.
  virtual void SetModalWindowOpen(bool open) = 0;
  // True when a drag of the pad's title bar is the window manager's to carry
  // out (it offers _NET_WM_MOVERESIZE and manages the pad); otherwise the pad
  // follows the pointer itself.
  virtual bool WindowManagerMoves(WindowHandle pad) = 0;

  // A sentence for the error box when injected keys cannot work at all (no
  // XTEST, no keycode for an arrow), else empty.
  virtual std::string InjectionProblem() = 0;
  // A sentence for the plain message box when injected keys reach only some
  // programs (an Xwayland server), else empty.
  virtual std::string InjectionNotice() = 0;
};
