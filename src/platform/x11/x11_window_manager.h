#pragma once
// What the backend knows of the window manager: whether an EWMH manager runs,
// which window it names active, and the client messages sent to it. Both
// answers are kept until the events say they changed, so a press on the pad
// asks the server nothing.

#include <array>

typedef struct _XDisplay Display;
union _XEvent;
struct X11Atoms;
class X11EventPump;

// EWMH _NET_WM_STATE actions, and the source indication of a pager, which
// window managers honour without focus-stealing prevention.
constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;
constexpr long kSourcePager = 2;

class WindowManagerLink {
 public:
  // Subscribes to the pump: the root's properties, the check window's end
  // and the active window's end.
  WindowManagerLink(Display* display, unsigned long root, const X11Atoms& atoms,
                    X11EventPump& pump);

  // Whether an EWMH manager that keeps _NET_ACTIVE_WINDOW runs, as last
  // known (checked at the first call and after every change).
  bool Ewmh();
  bool Known() const { return known_; }
  // Whether the manager lists the atom in _NET_SUPPORTED.
  bool Supports(unsigned long atom);
  // The window the manager names active, 0 when none or gone. Trusted even
  // when absent: with nothing active a manager may park the focus on a
  // window of its own, which is no foreground window.
  unsigned long Active();
  // Reads the active window now when a change made it unknown.
  void Refresh();
  // Whether the event tells of a manager that came or went.
  bool Announces(const _XEvent& event) const;
  // A client message about window to the manager, through the root.
  void Send(unsigned long window, unsigned long type, std::array<long, 5> data);

 private:
  void Handle(const _XEvent& event);
  bool Check();
  void ReadActive();

  Display* display_;
  unsigned long root_;
  const X11Atoms& atoms_;
  X11EventPump& pump_;
  bool known_ = false;
  bool ewmh_ = false;
  unsigned long checkWindow_ = 0;
  bool activeKnown_ = false;
  unsigned long active_ = 0;
};
