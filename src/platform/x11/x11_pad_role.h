#pragma once
// The pad's role among the X windows: the state machine that keeps a pad held
// on top in sight, beside its decisions in core/stacking.h (RoleFor,
// ShouldRaisePad), which it feeds with what the server says.
//
// States (PadRole) and what moves between them:
// - Managed: an ordinary managed window, in _NET_WM_STATE_ABOVE while it is
//   held on top and no modal window of the program is open. The state the
//   pad starts in, and the one it takes when it is not on top, while a modal
//   window is open, or when it is minimized.
// - ManagedRaising: held on top without an EWMH manager (nobody keeps an
//   above layer): still managed, it raises itself whenever another program's
//   ordinary window covers it (VisibilityNotify).
// - Unmanaged: held on top while another program's full-screen window is the
//   active one (managers stack that above every above window): the pad is an
//   override-redirect window outside the manager that raises itself as
//   ManagedRaising does. On Xwayland (a Wayland session) it is Unmanaged
//   whenever it is held on top, a modal window open or not: the X server
//   cannot see the compositor's native windows, full-screen ones included.
//   Compositors draw override-redirect windows above every window of theirs;
//   typed a utility window, the pad is given no focus by them (sway gives an
//   untyped one the keyboard as it appears).
// The role is weighed again after every batch of events that may change it:
// the active window or its state, the root's children, the manager coming or
// going, the pad's own map and WM_STATE; and at each show, modal change and
// minimize of the pad.
//
// Leaving the manager, the pad is shown in a new window that the toolkit
// makes (SetRenewal), at the old frame's place: a manager's passive button
// grabs on a window outlive its management (awesome's, in synchronous mode,
// froze the pointer at the first click on the pad) and go only with the
// window. Without a renewal the pad stays managed. Coming back, the same
// window is unmapped, marked and mapped again where the manager puts its
// frame at the same place. A pad minimized while outside goes back under the
// manager iconic from the start, so the manager iconifies it and restores it.

#include <functional>

#include "core/stacking.h"

typedef struct _XDisplay Display;
union _XEvent;
struct X11Atoms;
class X11EventPump;
class WindowManagerLink;
class WindowTree;

class X11PadRole {
 public:
  X11PadRole(Display* display, const X11Atoms& atoms, const WindowTree& tree,
             WindowManagerLink& manager, X11EventPump& pump);

  // Platform's calls of the same names.
  void Shown(unsigned long pad, bool stayOnTop);
  void SetRenewal(std::function<void()> renew) { renew_ = std::move(renew); }
  // Told, from the event loop, when the pad's window is destroyed; the role
  // then forgets it until a window is shown again.
  void SetDestroyed(std::function<void(unsigned long pad)> destroyed) {
    destroyed_ = std::move(destroyed);
  }
  void Minimizing(unsigned long pad);
  void SetModalWindowOpen(bool open);
  // The X server is Xwayland: see Unmanaged above.
  void SetNativeWindowsUnseen(bool unseen) { nativeWindowsUnseen_ = unseen; }

  unsigned long Pad() const { return pad_; }
  PadRole Role() const { return role_; }
  // The pad's window is override-redirect now.
  bool OutsideManager() const { return unmanaged_; }

 private:
  void Handle(const _XEvent& event);
  // Gives the pad the role its state asks for.
  void Apply(bool showing);
  PadRole Current();
  // Has the toolkit show the pad, leaving the manager, in a new window.
  void Renew();
  // Follows the active window's state, which decides the role.
  void WatchActive(unsigned long window);
  void DropTakeFocus();
  void RaiseIfCovered();
  // The place the pad is mapped at, which the manager is asked for again
  // should it put the pad elsewhere once it takes the pad on.
  void ExpectManagerPlace(int x, int y);
  // The same for the pad that the backend maps itself: it is put where the
  // manager, going by its last skew, puts it at the place, so that it does
  // not appear elsewhere first (i3 at each return from outside it).
  void PlaceForManager(int x, int y);
  void KeepPlace();
  void SetOverrideRedirect(bool on);
  // The state (ICCCM's NormalState, IconicState) a manager gives the pad
  // when it is mapped.
  void SetInitialState(int state);
  // Adds or removes a state in _NET_WM_STATE of the unmapped or unmanaged
  // pad; RequestStateAbove asks the manager for the mapped, managed one.
  void SetState(unsigned long stateAtom, bool on);
  void RequestStateAbove(bool above);

  Display* display_;
  const X11Atoms& atoms_;
  const WindowTree& tree_;
  WindowManagerLink& manager_;
  X11EventPump& pump_;

  unsigned long pad_ = 0;
  bool onTop_ = false;
  bool modalOpen_ = false;
  bool nativeWindowsUnseen_ = false;
  bool unmanaged_ = false;
  PadRole role_ = PadRole::Managed;
  bool weigh_ = false;  // an event of the batch may change the role
  unsigned long activeWindow_ = 0;

  std::function<void()> renew_;
  std::function<void(unsigned long)> destroyed_;
  bool renewPending_ = false;
  // The old window's place (its frame's), where the new one is shown.
  bool renewPlacePending_ = false;
  int renewX_ = 0, renewY_ = 0;

  bool placePending_ = false;
  int placeX_ = 0, placeY_ = 0;
  int mappedX_ = 0, mappedY_ = 0;  // where the pad was mapped for that place
  int skewX_ = 0, skewY_ = 0;      // where the manager put it, against that
};
