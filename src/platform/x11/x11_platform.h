#pragma once
// The X11 backend of the platform layer. It holds an Xlib connection of its
// own, apart from the toolkit's, so that its requests and errors never mix
// with Qt's. Its parts, each in a file of its own:
// - x11_event_pump: reads the connection's events and hands them on;
// - x11_window_manager: whether an EWMH manager runs, its active window;
// - x11_skip_taskbar: keeps windows off the taskbar;
// - x11_pad_role: the pad's role among the windows (above, outside the
//   manager over full screen, raising itself);
// - x11_tree: the window-tree walks; x11_error_trap: the X error handler.
// This class answers the keys and the foreground itself.
//
// Contracts of the calls (window handles are X window ids of top-level
// client windows, 0 is the empty handle):
// - InjectKey: an XTest press of the key's keycode and, at once, its release,
//   then a round trip, so the server has delivered the stroke when the call
//   returns. A press alone would be held and auto-repeated by the server. Does
//   nothing and answers false when XTEST or the keycode is missing (Injection
//   says so). The keycode is the one the keyboard map holds at the call.
// - GetForegroundWindow: the root's _NET_ACTIVE_WINDOW while an EWMH window
//   manager keeps it (read as it changes, so a call asks the server nothing);
//   otherwise the top-level window that holds the input focus (the client
//   window carrying WM_STATE, or the child of the root); 0 when none, or
//   kForegroundElsewhere on an Xwayland server whose manager names no active
//   window (a native Wayland window has the focus). Without
//   an EWMH manager, while the focus follows the pointer, the last top-level
//   window the pointer entered before the pad (FocusHistory).
// - SetForegroundWindow: nothing for 0 or kForegroundElsewhere; with an EWMH
//   window manager a _NET_ACTIVE_WINDOW
//   request (source indication 2, the time of the input event it answers, or
//   the current server time when none is known); without one
//   XSetInputFocus, and a raise unless the pad raises itself over any window
//   that covers it. Refusals and X errors (a closed window, an
//   unmapped one) are ignored.
// - SetSkipTaskbar: see x11_skip_taskbar.h.
// - Injection: NoPrograms without XTEST or without a keycode for one of the
//   keys the pad can send (detail: the key's keysym name); X11ProgramsOnly
//   on an Xwayland server; else AllPrograms.
// - SetInjectionChanged, AskForKeys: nothing to watch or ask (X11 grants
//   XTest to every client); AskForKeys answers false.
// - PadWindowFlags: frameless (the pad draws its own title bar), no focus
//   (WM_HINTS input False), _NET_WM_STATE_ABOVE when on top.
// - PadWindowShown, SetPadRenewal, SetPadDestroyed, PadMinimizing,
//   SetModalWindowOpen: the pad's role, see x11_pad_role.h. PadWindowShown also takes WM_TAKE_FOCUS
//   out of the pad's WM_PROTOCOLS.
// - PadCanMinimize: true; window managers iconify (without one the pad is
//   only unmapped, as any window is).
// - WindowManagerMoves: an EWMH manager that supports _NET_WM_MOVERESIZE
//   manages the pad. EndWindowMove cancels such a move
//   (_NET_WM_MOVERESIZE_CANCEL).
//
// X errors caused by this connection are swallowed (X11ErrorTrap), so a
// request on a window that has gone away never ends the program. One backend
// at a time: the trap's handler is the process's.

#include <memory>
#include <string>

#include "core/stacking.h"
#include "platform/platform.h"

typedef struct _XDisplay Display;
union _XEvent;
struct X11Atoms;
class SkipTaskbar;
class WindowManagerLink;
class WindowTree;
class X11ErrorTrap;
class X11EventPump;
class X11PadRole;

class X11Platform : public Platform {
 public:
  // Takes ownership of an open display. Throws std::logic_error while
  // another backend lives.
  explicit X11Platform(Display* display);
  ~X11Platform() override;
  X11Platform(const X11Platform&) = delete;
  X11Platform& operator=(const X11Platform&) = delete;

  WindowHandle GetForegroundWindow() override;
  void SetForegroundWindow(WindowHandle window) override;
  bool InjectKey(VirtualKey key) override;
  void SetSkipTaskbar(WindowHandle window) override;
  InjectionStatus Injection() override;
  void SetInjectionChanged(std::function<void()>) override {}
  bool AskForKeys() override { return false; }
  void StartKeyboardMove(WindowHandle window) override;
  void EndWindowMove(WindowHandle window) override;
  Qt::WindowFlags PadWindowFlags(bool stayOnTop) override;
  void PadWindowShown(WindowHandle pad, bool stayOnTop) override;
  void SetPadRenewal(std::function<void()> renew) override;
  void SetPadDestroyed(std::function<void(WindowHandle pad)> destroyed) override;
  void PadMinimizing(WindowHandle pad) override;
  bool PadCanMinimize() override { return true; }
  void SetModalWindowOpen(bool open) override;
  bool WindowManagerMoves(WindowHandle pad) override;
  void SetInputTime(std::uint32_t serverTime) override { inputTime_ = serverTime; }
  void FlushWindows() override;

  // Handles the events pending on the backend's own connection. Runs from the
  // Qt event loop once a window is watched, and before each key.
  void ProcessPendingEvents();

 private:
  struct DisplayCloser {
    void operator()(Display* display) const;
  };
  bool HasEwmhWindowManager();
  unsigned long ServerTime();
  // The keyboard map and the pointer's entries into the root's children.
  void Handle(const _XEvent& event);
  void WatchRootChild(unsigned long child);
  // A window mapped under the pointer is entered without an EnterNotify when
  // it was mapped before its entries were selected (a manager's new frame):
  // the pointer is asked instead.
  void NotePointerIn(unsigned long rootChild);
  bool IsXwayland();

  // Declared first, so it goes last, after the display has closed.
  std::unique_ptr<X11ErrorTrap> errorTrap_;
  std::unique_ptr<Display, DisplayCloser> display_;
  unsigned long root_;
  std::unique_ptr<X11Atoms> atoms_;
  std::unique_ptr<WindowTree> tree_;
  std::unique_ptr<X11EventPump> pump_;
  std::unique_ptr<WindowManagerLink> manager_;
  std::unique_ptr<SkipTaskbar> skipTaskbar_;
  std::unique_ptr<X11PadRole> padRole_;
  FocusHistory focusHistory_;
  unsigned long timeWindow_;     // private, unmapped: PropertyNotify gives the server time
  unsigned long inputTime_ = 0;  // of the input event being handled; 0 when none
  bool hasXTest_ = false;
  bool xwayland_ = false;  // asked once: the server does not change
};

// Opens the display named by DISPLAY and returns the backend on it. On
// failure returns nullptr and sets *error to one line naming the display
// tried.
std::unique_ptr<X11Platform> CreateX11Platform(std::string* error);
