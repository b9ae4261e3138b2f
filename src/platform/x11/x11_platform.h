#pragma once
// The X11 backend of the platform layer. It holds an Xlib connection of its
// own, apart from the toolkit's, so that its requests and errors never mix
// with Qt's.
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
//   window carrying WM_STATE, or the child of the root); 0 when none.
// - SetForegroundWindow: with an EWMH window manager a _NET_ACTIVE_WINDOW
//   request (source indication 2, the time of the input event it answers, or
//   the current server time when none is known); without one
//   XSetInputFocus, and a raise unless the pad raises itself over any window
//   that covers it. Refusals and X errors (a closed window, an
//   unmapped one) are ignored.
// - SetSkipTaskbar: adds _NET_WM_STATE_SKIP_TASKBAR, in the property while the
//   window is unmapped, through a _NET_WM_STATE request when it is mapped under
//   an EWMH window manager. The backend watches the window and adds the state
//   again whenever it is mapped anew, because window managers drop
//   _NET_WM_STATE when a window is withdrawn.
// - Injection: None without XTEST or without a keycode for an arrow;
//   X11ProgramsOnly on an Xwayland server; else AllPrograms.
// - PadWindowFlags: frameless (the pad draws its own title bar), no focus
//   (WM_HINTS input False), _NET_WM_STATE_ABOVE when on top.
// - PadWindowShown: takes WM_TAKE_FOCUS out of the pad's WM_PROTOCOLS (it
//   refuses the focus, and a manager that is offered the protocol gives the
//   focus to a window of its own in the pad's frame). While the pad stays on
//   top and no modal window is open it is an ordinary managed window in
//   _NET_WM_STATE_ABOVE, except while another program's full-screen window is
//   the active one (window managers stack that above every above window):
//   then it is an override-redirect window that raises itself whenever an
//   ordinary window of another program covers it. Without an EWMH manager the
//   managed pad raises itself. Leaving the manager, the pad is shown in a
//   new window that the toolkit makes (SetPadRenewal), at the old frame's
//   place: a manager's passive button grabs on a window outlive its
//   management (awesome's, in synchronous mode, froze the pointer at the
//   first click on the pad), and go only with the window. Coming back, the
//   same window is unmapped, marked and mapped again where the manager puts
//   its frame at the same place. Without the toolkit's renewal the role is
//   switched both ways on the same window.
// - PadMinimizing: a pad outside the manager goes back under it, iconic from
//   the start, so the manager iconifies it and restores it.
// - GetForegroundWindow without an EWMH manager remembers, while the focus
//   follows the pointer, the last top-level window the pointer entered before
//   the pad (FocusHistory).
//
// X errors caused by this connection are swallowed by an error handler, so a
// request on a window that has gone away never ends the program.

#include <array>
#include <memory>
#include <set>
#include <string>

#include "core/stacking.h"
#include "platform/platform.h"

class QSocketNotifier;
typedef struct _XDisplay Display;

class X11Platform : public Platform {
 public:
  // Takes ownership of an open display.
  explicit X11Platform(Display* display);
  ~X11Platform() override;
  X11Platform(const X11Platform&) = delete;
  X11Platform& operator=(const X11Platform&) = delete;

  WindowHandle GetForegroundWindow() override;
  void SetForegroundWindow(WindowHandle window) override;
  bool InjectKey(VirtualKey key) override;
  void SetSkipTaskbar(WindowHandle window) override;
  InjectionStatus Injection() override;
  void StartKeyboardMove(WindowHandle window) override;
  Qt::WindowFlags PadWindowFlags(bool stayOnTop) override;
  void PadWindowShown(WindowHandle pad, bool stayOnTop) override;
  void SetPadRenewal(std::function<void()> renew) override { renewPad_ = std::move(renew); }
  void PadMinimizing(WindowHandle pad) override;
  void SetModalWindowOpen(bool open) override;
  bool WindowManagerMoves(WindowHandle pad) override;
  void SetInputTime(std::uint32_t serverTime) override { inputTime_ = serverTime; }
  void FlushWindows() override;

  // Handles the events pending on the backend's own connection: changes of
  // the keyboard map, the re-adding of the skip-taskbar state. Runs from the
  // Qt event loop once a window is watched, and before each key.
  void ProcessPendingEvents();

 private:
  struct Atoms;
  // Cached until the root's window-manager properties change or the check
  // window goes away.
  bool HasEwmhWindowManager();
  // The same, without reading the pending events first.
  bool EwmhWindowManagerAsKnown();
  bool CheckEwmhWindowManager();
  unsigned long ServerTime();
  // The active window as the manager names it, 0 when none or gone; kept
  // until _NET_ACTIVE_WINDOW changes or the window is destroyed.
  void ReadForeground();
  // A client message about window to the window manager, through the root.
  void SendToWindowManager(unsigned long window, unsigned long type, std::array<long, 5> data);
  void RequestSkipTaskbar(unsigned long window);
  bool IsMapped(unsigned long window);
  // The state WM_STATE holds (NormalState, IconicState...), -1 while no
  // manager has taken the window on.
  long WmStateOf(unsigned long window);
  // The events the backend wants of a window it watches (the pad, the
  // skip-taskbar windows), selected as one mask.
  void Watch(unsigned long window);
  // The client window in a root child (itself when it has no WM_STATE below).
  unsigned long ClientOf(unsigned long rootChild);
  bool HasWmState(unsigned long window);
  unsigned long TopLevelOf(unsigned long window);
  // The window's parent; None for the root, or when the window is gone.
  unsigned long ParentOf(unsigned long window);
  bool IsOwnWindow(unsigned long client);
  void WatchRootChild(unsigned long child);
  // A window mapped under the pointer is entered without an EnterNotify when
  // it was mapped before its entries were selected (a manager's new frame):
  // the pointer is asked instead.
  void NotePointerIn(unsigned long rootChild);
  void DropTakeFocus(unsigned long window);
  // Gives the pad the role its state asks for; RaiseIfCovered re-raises it.
  void ApplyPadRole(bool showing);
  // Has the toolkit show the pad, leaving the manager, in a new window.
  void RenewPad();
  PadRole CurrentPadRole();
  // Follows the active window's state, which decides the pad's role.
  void WatchActiveWindow(unsigned long window);
  unsigned long RootChildOf(unsigned long window);
  // The place the pad is mapped at, which the manager is asked for again
  // should it put the pad elsewhere once it takes the pad on.
  void ExpectManagerPlace(int x, int y);
  // The same for the pad that the backend maps itself: it is put where the
  // manager, going by its last skew, puts it at the place, so that it does
  // not appear elsewhere first (i3 at each return from outside it).
  void PlaceForManager(int x, int y);
  void KeepPlace();
  void SetOverrideRedirect(unsigned long window, bool on);
  // The state (ICCCM's NormalState, IconicState) a manager gives the window
  // when it is mapped.
  void SetInitialState(unsigned long window, int state);
  void RaisePadIfCovered();
  // Adds or removes a state (_NET_WM_STATE_ABOVE...) in the _NET_WM_STATE
  // property of an unmapped or unmanaged window.
  void SetState(unsigned long window, unsigned long stateAtom, bool on);
  // The same for the managed, mapped pad, through its window manager.
  void RequestStateAbove(bool above);
  // Reads the connection's events from the Qt event loop.
  void StartEventNotifier();
  bool IsXwayland();

  Display* display_;
  unsigned long root_;
  unsigned long timeWindow_;     // private, unmapped: PropertyNotify gives the server time
  unsigned long inputTime_ = 0;  // of the input event being handled; 0 when none
  std::unique_ptr<Atoms> atoms_;
  bool hasXTest_ = false;
  bool ewmhKnown_ = false;
  bool ewmh_ = false;
  unsigned long wmCheckWindow_ = 0;
  std::set<unsigned long> skipTaskbarWindows_;
  std::unique_ptr<QSocketNotifier> notifier_;
  unsigned long pad_ = 0;
  bool padOnTop_ = false;
  bool modalOpen_ = false;
  bool padUnmanaged_ = false;  // the pad's window is override-redirect now
  std::function<void()> renewPad_;
  bool renewPending_ = false;
  // The old window's place (its frame's), where the new one is shown.
  bool renewPlacePending_ = false;
  int renewX_ = 0, renewY_ = 0;
  PadRole padRole_ = PadRole::Managed;
  unsigned long activeWindow_ = 0;  // watched for its _NET_WM_STATE
  unsigned long foreground_ = 0;    // see ReadForeground
  bool foregroundKnown_ = false;
  bool inEvents_ = false;
  bool placePending_ = false;
  int placeX_ = 0, placeY_ = 0;
  int mappedX_ = 0, mappedY_ = 0;  // where the pad was mapped for that place
  int skewX_ = 0, skewY_ = 0;      // where the manager put it, against that
  FocusHistory focusHistory_;
};

// Opens the display named by DISPLAY and returns the backend on it. On
// failure returns nullptr and sets *error to one line naming the display
// tried.
std::unique_ptr<X11Platform> CreateX11Platform(std::string* error);
