#pragma once
// The program's one interface to the window system: the X11 backend in x11/,
// the Wayland backend that wraps it in wayland/, a recording fake in fake/;
// CreatePlatform (backend.h) picks one at start. Every call is pure virtual,
// so a backend says what each one does, and a backend that wraps another
// derives from ForwardingPlatform (forwarding_platform.h), which passes on
// whatever it does not change. Operating-system services are apart, in os.h.

#include <QtGui/qwindowdefs.h>

#include <functional>
#include <string>

#include "core/window.h"

// How far injected keys reach.
enum class InjectionReach {
  AllPrograms,
  X11ProgramsOnly,  // an X server inside a Wayland session
  NoPrograms,       // keys cannot be sent at all
};

// Why they reach no further.
// (Names avoid "None", a macro of Xlib's.)
enum class InjectionReason {
  NoReason,
  NoXTest,         // the X server lacks the XTEST extension
  NoKeycode,       // the keyboard map has no key for detail, a keysym name ("Left")
  Xwayland,        // keys go through Xwayland only
  KwinNotGranted,  // as Xwayland, under KWin, which grants fake input to installed programs
  // As Xwayland, while the desktop's remote-desktop portal is asked, after it
  // refused, failed (detail, its error) or ended the program's session.
  PortalAsking,
  PortalRefused,
  PortalFailed,
  PortalClosed,
};

struct InjectionStatus {
  InjectionReach reach = InjectionReach::AllPrograms;
  InjectionReason reason = InjectionReason::NoReason;
  std::string detail;

  bool operator==(const InjectionStatus&) const = default;
};

class Platform : public ForegroundService, public KeyInjector {
 public:
  // Keeps a top-level window of the program off the taskbar. Called for each
  // of the program's windows once its native window exists (again after the
  // native window is created anew).
  virtual void SetSkipTaskbar(WindowHandle window) = 0;

  // Starts a move of the window with the keyboard through the window
  // manager (the window menu's Move).
  virtual void StartKeyboardMove(WindowHandle window) = 0;
  // Withdraws the move of the window that a drag asked of the window manager
  // (see WindowManagerMoves), for a drag let go before the manager took the
  // pointer: the manager would go on moving the window after the release.
  virtual void EndWindowMove(WindowHandle window) = 0;

  // What injected keys can reach, as of now (the keyboard map may change).
  virtual InjectionStatus Injection() = 0;
  // Who to tell, from the event loop, that Injection's answer may have
  // changed (a desktop that grants, refuses or ends the keys' route).
  virtual void SetInjectionChanged(std::function<void()> changed) = 0;
  // Asks the desktop again for the route to every program, after it refused,
  // failed or ended it. False when there is nothing to ask (the answer comes
  // through SetInjectionChanged).
  virtual bool AskForKeys() = 0;

  // The window flags that give the pad its role: a top-level window that never
  // takes the focus, drawn without the window manager's frame, and kept above
  // other windows when stayOnTop.
  virtual Qt::WindowFlags PadWindowFlags(bool stayOnTop) = 0;

  // The pad's native window exists and is about to be shown (again after it
  // is created anew, or restored): the backend gives it whatever else keeps
  // it where its style says, above every other program's window when it
  // stays on top, full-screen ones included.
  virtual void PadWindowShown(WindowHandle pad, bool stayOnTop) = 0;
  // How the backend has the pad's native window made anew: the pad hidden,
  // its native window destroyed, the pad shown again at its place, which
  // calls PadWindowShown with the new window. A backend asks for it where a
  // window must leave behind what others attached to the old one.
  virtual void SetPadRenewal(std::function<void()> renew) = 0;
  // Who to tell, from the event loop, that a pad window was destroyed, with
  // its handle. The pad compares it with its own window: its renewal
  // destroys the old one too, while another client's destruction (a window
  // closer, a misbehaving manager) leaves the pad with no window at all.
  virtual void SetPadDestroyed(std::function<void(WindowHandle pad)> destroyed) = 0;
  // The pad is about to be minimized. A backend whose pad lies outside the
  // window manager at the time (nobody there to iconify it) hands it back to
  // the manager first, so it is iconified as any window is.
  virtual void PadMinimizing(WindowHandle pad) = 0;
  // Whether the session can minimize the pad at all: some compositors (sway)
  // have no minimized state, and the pad then offers no Minimize.
  virtual bool PadCanMinimize() = 0;
  // While one of the program's modal windows is open the pad is not held
  // above the windows of other programs; its place on top comes back when
  // the last one closes. The native window stays the same.
  virtual void SetModalWindowOpen(bool open) = 0;
  // True when a drag of the pad's title bar is the window manager's to carry
  // out (it manages the pad and offers to move it); otherwise the pad follows
  // the pointer itself.
  virtual bool WindowManagerMoves(WindowHandle pad) = 0;
  // The window system's time stamp of the input event being handled: requests
  // made on its behalf (an activation) carry it instead of asking the server
  // for the time, which costs a round trip on the press path.
  virtual void SetInputTime(std::uint32_t serverTime) = 0;
  // Sends at once what the toolkit has queued for the window system (the
  // pad's map request after show), rather than at the event loop's next turn.
  virtual void FlushWindows() = 0;
};
