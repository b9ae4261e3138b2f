#pragma once
// The decisions of the Wayland backend, apart from the connection so that
// they can be tested without a compositor: which protocol sends the keys,
// which window is in the foreground, and when a key may go out after the pad
// handed the foreground back.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/window.h"

// A global the compositor offers: its interface name and version.
struct WaylandGlobal {
  std::string interface;
  std::uint32_t version = 0;
};

enum class WaylandKeys {
  None,             // keys stay with XTest, which reaches X11 programs only
  VirtualKeyboard,  // zwp_virtual_keyboard_v1, with zwlr_foreign_toplevel_manager_v1
  FakeInput,        // org_kde_kwin_fake_input, version 4 or later (keyboard_key)
};

struct WaylandChoice {
  WaylandKeys keys = WaylandKeys::None;
  // The compositor is KWin (it offers KDE's own globals); without fake input
  // it has not granted it, which installing the program's desktop entry does.
  bool kwin = false;
};

// The virtual keyboard is taken only with the foreign-toplevel manager
// beside it: a wlroots compositor gives the pad the focus on a click, and
// without a way to hand it back every key would land in the pad; the device
// is made on a seat. KWin offers fake input only to programs it has granted it.
WaylandChoice ChooseWaylandKeys(const std::vector<WaylandGlobal>& globals);

// One of the program's own windows: its X window id and its title.
struct OwnWindow {
  WindowHandle x = 0;
  std::string title;
};

// Whether a toplevel of this title is one of the program's own windows: one
// with the same title, not empty. Nothing else ties an Xwayland window to its
// toplevel.
bool NamesOwnWindow(const std::string& title, const std::vector<OwnWindow>& own);

// The foreground for GetForegroundWindow, from the compositor's activated
// toplevel (0 for none) and its title, the X server's active window and the
// program's own windows. A toplevel of an own window's title is that window,
// known by its X id as the pad knows itself; any other toplevel stands for
// itself; without one the X server's answer holds. The two reports are not in
// step: the compositor updates the X server's active window through a
// connection of its own, so either may still name the window before.
WindowHandle JoinForeground(WindowHandle activated, const std::string& activatedTitle,
                            WindowHandle xActive, const std::vector<OwnWindow>& own);

// What the hand-back needs of the compositor.
class ActivationPort {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~ActivationPort() = default;
  // Asks the compositor to activate the window; false when it is unknown to
  // the compositor (no request went out).
  virtual bool Activate(WindowHandle window) = 0;
  // True once the compositor has answered every request sent so far, so its
  // report of the activated window is current.
  virtual bool Settled() = 0;
  // The window the compositor reports activated, 0 for none.
  virtual WindowHandle Activated() = 0;
  // Reads and handles the compositor's events, waiting for them until the
  // deadline at most. False when the connection is lost.
  virtual bool Dispatch(Clock::time_point deadline) = 0;
  virtual Clock::time_point Now() = 0;
};

// The foreground handed back to the target window, and the key held until
// the compositor reports that window activated again, so that no key lands
// in the pad. The wait is bounded from the request on: a compositor that
// refuses or a target that has closed costs one bound at most.
class HandBack {
 public:
  enum class Outcome {
    Ready,     // nothing pending, or the target is activated: send the key
    TimedOut,  // the bound passed first: the key is not sent
    Lost,      // the connection is gone
  };

  HandBack(ActivationPort& port, std::chrono::milliseconds bound) : port_(port), bound_(bound) {}

  // SetForegroundWindow: sends the request and remembers it. False when the
  // compositor does not know the window (nothing is pending then).
  bool Request(WindowHandle window);
  // Before each key: waits while a request is pending.
  Outcome BeforeKey();
  bool Pending() const { return pending_ != 0; }

 private:
  ActivationPort& port_;
  std::chrono::milliseconds bound_;
  WindowHandle pending_ = 0;
  ActivationPort::Clock::time_point deadline_{};
};
