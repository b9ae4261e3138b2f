#include "platform/x11/x11_pad_role.h"

#include "platform/log.h"
#include "platform/x11/x11_event_pump.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/x11_atoms.h"
#include "platform/x11/x11_property.h"
#include "platform/x11/x11_tree.h"
#include "platform/x11/x11_window_manager.h"

X11PadRole::X11PadRole(Display* display, const X11Atoms& atoms, const WindowTree& tree,
                       WindowManagerLink& manager, X11EventPump& pump)
    : display_(display), atoms_(atoms), tree_(tree), manager_(manager), pump_(pump) {
  // The root's children may come to cover the pad.
  pump_.Select(tree_.Root(), SubstructureNotifyMask | PropertyChangeMask);
  pump_.Subscribe([this](const XEvent& event) { Handle(event); });
  pump_.AfterEvents([this] {
    if (!weigh_) return;
    weigh_ = false;
    Apply(false);
  });
}

void X11PadRole::Handle(const XEvent& event) {
  const Window window = event.xany.window;
  if (event.type == DestroyNotify && event.xdestroywindow.window == pad_ && pad_ != 0) {
    const unsigned long gone = pad_;
    pad_ = 0;
    unmanaged_ = false;
    role_ = PadRole::Managed;
    if (destroyed_)
      pump_.Defer([this, gone] {
        if (destroyed_) destroyed_(gone);
      });
    return;
  }
  if (manager_.Announces(event)) weigh_ = true;
  if (window == tree_.Root()) {
    // Something on the root's level appeared, moved, was restacked or went
    // (a full-screen window that ends may stay named the active one), or
    // another window became the active one.
    if (event.type == MapNotify || event.type == ConfigureNotify || event.type == UnmapNotify ||
        event.type == DestroyNotify ||
        (event.type == PropertyNotify && event.xproperty.atom == atoms_.netActiveWindow))
      weigh_ = true;
    return;
  }
  if (window == activeWindow_ && window != None && event.type == PropertyNotify &&
      event.xproperty.atom == atoms_.netWmState)
    weigh_ = true;
  if (window != pad_ || pad_ == 0) return;
  if (event.type == MapNotify ||
      (event.type == PropertyNotify && event.xproperty.atom == atoms_.wmState)) {
    // Taken on, iconified or restored by the manager: restored over a
    // full-screen window (where a manager keeps the frame mapped, the root's
    // children tell nothing), it leaves the manager again.
    weigh_ = true;
    if (event.type == PropertyNotify && placePending_ && tree_.IsMapped(pad_)) KeepPlace();
  }
  if (event.type == VisibilityNotify && event.xvisibility.state != VisibilityUnobscured)
    RaiseIfCovered();
}

void X11PadRole::Shown(unsigned long pad, bool stayOnTop) {
  if (pad == 0) return;
  if (pad != pad_) {
    pad_ = pad;
    XWindowAttributes attributes;
    unmanaged_ = XGetWindowAttributes(display_, pad_, &attributes) && attributes.override_redirect;
    // Made anew to leave the manager: where the old window's frame was (the
    // toolkit keeps the client's place inside it).
    if (renewPlacePending_ && !tree_.IsMapped(pad_)) XMoveWindow(display_, pad_, renewX_, renewY_);
    renewPlacePending_ = false;
  }
  onTop_ = stayOnTop;
  pump_.Select(pad_, StructureNotifyMask | PropertyChangeMask | VisibilityChangeMask);
  XWindowAttributes attributes;
  // Where the toolkit put it, when it is about to be mapped anew (not in a
  // frame, where its place is the frame's own).
  if (!tree_.IsMapped(pad_) && tree_.RootChildOf(pad_) == pad_ &&
      XGetWindowAttributes(display_, pad_, &attributes))
    ExpectManagerPlace(attributes.x, attributes.y);
  DropTakeFocus();
  pump_.Start();
  Apply(true);
  pump_.Run();
}

void X11PadRole::DropTakeFocus() {
  // The pad refuses the focus, and a manager that is offered the protocol
  // gives the focus to a window of its own in the pad's frame.
  Atom* protocols = nullptr;
  int count = 0;
  if (!XGetWMProtocols(display_, pad_, &protocols, &count)) return;
  std::vector<Atom> kept;
  for (int i = 0; i < count; ++i)
    if (protocols[i] != atoms_.wmTakeFocus) kept.push_back(protocols[i]);
  if (static_cast<int>(kept.size()) != count)
    XSetWMProtocols(display_, pad_, kept.data(), static_cast<int>(kept.size()));
  if (protocols) XFree(protocols);
}

void X11PadRole::Minimizing(unsigned long pad) {
  if (pad == 0 || pad != pad_ || !unmanaged_ || !tree_.IsMapped(pad_)) return;
  // Outside the manager nobody would iconify the pad: it goes back under
  // the manager, iconic from the start (the initial state of its hints), and
  // so gets its taskbar button and its way back. Shown again over a
  // full-screen window, it leaves the manager once more.
  qCInfo(lcX11, "the pad goes back to the window manager to be minimized");
  XWindowAttributes attributes;
  const bool placed = XGetWindowAttributes(display_, pad_, &attributes);
  XUnmapWindow(display_, pad_);
  SetOverrideRedirect(false);
  SetState(atoms_.netWmStateAbove, onTop_ && !modalOpen_);
  // Some managers (awesome) go by the hidden state, others by the hints.
  SetState(atoms_.netWmStateHidden, true);
  SetInitialState(IconicState);
  if (placed) PlaceForManager(attributes.x, attributes.y);
  XMapWindow(display_, pad_);
  unmanaged_ = false;
  role_ = PadRole::Managed;
  XSync(display_, False);
}

void X11PadRole::SetModalWindowOpen(bool open) {
  modalOpen_ = open;
  Apply(false);
  pump_.Run();
}

PadRole X11PadRole::Current() {
  PadFacts facts;
  facts.stayOnTop = onTop_;
  facts.modalOpen = modalOpen_;
  facts.nativeWindowsUnseen = nativeWindowsUnseen_;
  if (!onTop_ || modalOpen_ || nativeWindowsUnseen_) return RoleFor(facts);
  facts.ewmhManager = manager_.Ewmh();
  if (!facts.ewmhManager) return RoleFor(facts);
  // The foreground as the events keep it: one read of the active window
  // serves the press and the role.
  const Window window = manager_.Active();
  WatchActive(window);
  if (window == None || tree_.IsOwnWindow(window)) return RoleFor(facts);
  facts.activeIsOther = true;
  LongProperty state = ReadLongProperty(display_, window, atoms_.netWmState, XA_ATOM);
  facts.activeFullScreen = Contains(state.values, atoms_.netWmStateFullscreen);
  // A program that sizes its window to the screen without asking for the
  // state is just as full screen to the user.
  XWindowAttributes screen, top;
  facts.activeCoversScreen = XGetWindowAttributes(display_, tree_.Root(), &screen) &&
                             XGetWindowAttributes(display_, tree_.RootChildOf(window), &top) &&
                             top.map_state == IsViewable && top.x <= 0 && top.y <= 0 &&
                             top.x + top.width + 2 * top.border_width >= screen.width &&
                             top.y + top.height + 2 * top.border_width >= screen.height;
  return RoleFor(facts);
}

void X11PadRole::WatchActive(unsigned long window) {
  if (window == activeWindow_) return;
  activeWindow_ = window;
  // Its changes of state (into full screen and out) change the pad's role.
  if (window != None && window != pad_)
    pump_.Select(window, PropertyChangeMask | StructureNotifyMask);
}

void X11PadRole::Apply(bool showing) {
  if (pad_ == 0) return;
  PadRole role = Current();
  bool unmanaged = role == PadRole::Unmanaged;
  // Some managers (fluxbox) leave a minimized window mapped in their
  // unmapped frame.
  const bool iconic = tree_.WmStateOf(pad_) == IconicState;
  if (!tree_.IsMapped(pad_) || iconic) {
    // Minimized (or hidden) it stays managed, so the manager can restore it;
    // its role is given again when it is shown. The toolkit tells of shows
    // while the manager holds it iconic, too.
    if (unmanaged && (!showing || iconic)) return;
    role_ = role;
    SetOverrideRedirect(unmanaged);
    unmanaged_ = unmanaged;
    // Being shown, the toolkit's map request may already be on its way to
    // the window manager, which ignores it once the window is marked: the
    // map is made here (the toolkit's own then changes nothing).
    if (unmanaged && showing) XMapWindow(display_, pad_);
    XSync(display_, False);
    return;
  }
  if (unmanaged && !unmanaged_ && !renew_) {
    // Mapped in its manager's hands, only a new window leaves it cleanly.
    role = PadRole::Managed;
    unmanaged = false;
  }
  role_ = role;
  if (unmanaged == unmanaged_) {
    // Managed, it stays above other programs' windows, except while a modal
    // window of the program is open.
    if (!unmanaged) RequestStateAbove(onTop_ && !modalOpen_);
    RaiseIfCovered();
    return;
  }
  if (unmanaged) {
    // In a new window, made by the toolkit (it owns the window): the old
    // one goes with whatever the manager attached to it. Deferred, since the
    // toolkit's show comes back here.
    if (!renewPending_) {
      renewPending_ = true;
      pump_.Defer([this] { Renew(); });
    }
    return;
  }
  qCInfo(lcX11, "the pad is managed again");
  // The attribute counts only at a map: the window is unmapped, marked and
  // mapped again where its manager puts the frame at the place it had. The
  // place is the frame's, where a manager draws one (i3's title).
  int x = 0, y = 0;
  XWindowAttributes top;
  if (XGetWindowAttributes(display_, tree_.RootChildOf(pad_), &top)) x = top.x, y = top.y;
  XUnmapWindow(display_, pad_);
  SetOverrideRedirect(false);
  // Managed while a modal window is open: an ordinary window, not above.
  SetState(atoms_.netWmStateAbove, onTop_ && !modalOpen_);
  // Shown now: the toolkit leaves the initial state iconic after a Minimize
  // that the manager has since undone, and a manager would take it so.
  SetInitialState(NormalState);
  PlaceForManager(x, y);
  XMapRaised(display_, pad_);
  unmanaged_ = false;
  XSync(display_, False);
}

void X11PadRole::Renew() {
  renewPending_ = false;
  // Only while it is still managed, taken on by the manager and not
  // minimized, and the full-screen window still active. Some managers
  // (fluxbox) map a window they take on iconic before they mark it so; i3
  // marks the windows it hides under a full-screen one withdrawn.
  const long state = tree_.WmStateOf(pad_);
  if (!renew_ || pad_ == 0 || unmanaged_ || !tree_.IsMapped(pad_) || state == -1 ||
      state == IconicState || Current() != PadRole::Unmanaged) {
    // The manager's next step (the restore's WM_STATE, say) may have come
    // in with these replies: read from the socket already, it would wait
    // for some later event to be handled and the pad stay managed.
    pump_.Run();
    return;
  }
  qCInfo(lcX11, "the pad leaves the window manager in a new window");
  XWindowAttributes top;
  renewPlacePending_ = XGetWindowAttributes(display_, tree_.RootChildOf(pad_), &top);
  renewX_ = top.x;
  renewY_ = top.y;
  renew_();
  renewPlacePending_ = false;
}

void X11PadRole::ExpectManagerPlace(int x, int y) {
  placePending_ = true;
  placeX_ = mappedX_ = x;
  placeY_ = mappedY_ = y;
}

void X11PadRole::PlaceForManager(int x, int y) {
  ExpectManagerPlace(x, y);
  mappedX_ = x - skewX_;
  mappedY_ = y - skewY_;
  XMoveWindow(display_, pad_, mappedX_, mappedY_);
  // The position is the frame's: the toolkit's static gravity would have
  // the manager put the client there, and its frame a title bar higher, at
  // each return (awesome). Some managers (i3) go by the position in the
  // hints rather than the window's own.
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  long supplied = 0;
  XGetWMNormalHints(display_, pad_, hints, &supplied);
  hints->flags |= PWinGravity;
  hints->win_gravity = NorthWestGravity;
  hints->x = mappedX_;
  hints->y = mappedY_;
  XSetWMNormalHints(display_, pad_, hints);
  XFree(hints);
}

void X11PadRole::KeepPlace() {
  // Some managers (i3) place a frameless window as if it had their title
  // bar; asked once more, they put it where it was meant to be, so that the
  // pad does not creep at each start.
  placePending_ = false;
  XWindowAttributes top;
  if (!XGetWindowAttributes(display_, tree_.RootChildOf(pad_), &top) ||
      (top.x == placeX_ && top.y == placeY_))
    return;
  qCDebug(lcX11, "the manager placed the pad at %d,%d, not %d,%d: asked again", top.x, top.y,
          placeX_, placeY_);
  skewX_ = top.x - mappedX_;
  skewY_ = top.y - mappedY_;
  XMoveWindow(display_, pad_, placeX_, placeY_);
}

void X11PadRole::RequestStateAbove(bool above) {
  LongProperty state = ReadLongProperty(display_, pad_, atoms_.netWmState, XA_ATOM);
  if (Contains(state.values, atoms_.netWmStateAbove) == above) return;
  if (!manager_.Ewmh()) {
    SetState(atoms_.netWmStateAbove, above);
    return;
  }
  // A mapped window's state belongs to the manager: asked for.
  manager_.Send(pad_, atoms_.netWmState,
                {above ? kNetWmStateAdd : kNetWmStateRemove,
                 static_cast<long>(atoms_.netWmStateAbove), 0, kSourcePager, 0});
  XFlush(display_);
}

void X11PadRole::SetState(unsigned long stateAtom, bool on) {
  LongProperty state = ReadLongProperty(display_, pad_, atoms_.netWmState, XA_ATOM);
  if (Contains(state.values, stateAtom) == on) return;
  std::vector<unsigned long> atoms;
  for (unsigned long atom : state.values)
    if (atom != stateAtom) atoms.push_back(atom);
  if (on) atoms.push_back(stateAtom);
  XChangeProperty(display_, pad_, atoms_.netWmState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

void X11PadRole::SetInitialState(int state) {
  if (XWMHints* hints = XGetWMHints(display_, pad_)) {
    hints->flags |= StateHint;
    hints->initial_state = state;
    XSetWMHints(display_, pad_, hints);
    XFree(hints);
  }
}

void X11PadRole::SetOverrideRedirect(bool on) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = on ? True : False;
  XChangeWindowAttributes(display_, pad_, CWOverrideRedirect, &attributes);
  if (!nativeWindowsUnseen_) return;
  // A compositor goes by the type whether to give an override-redirect
  // window the keyboard; its window manager, by the type of a managed one.
  const unsigned long type = on ? atoms_.netWmWindowTypeUtility : atoms_.netWmWindowTypeNormal;
  XChangeProperty(display_, pad_, atoms_.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
}

void X11PadRole::RaiseIfCovered() {
  if (pad_ == 0 || role_ == PadRole::Managed) return;
  // Managed, the pad's frame is what lies among the root's children.
  const Window top = unmanaged_ ? pad_ : tree_.RootChildOf(pad_);
  XWindowAttributes pad;
  if (!XGetWindowAttributes(display_, top, &pad) || pad.map_state != IsViewable) return;
  std::vector<CoveringWindow> above;
  bool padSeen = false;
  // Bottom to top: what follows the pad lies above it.
  for (unsigned long child : tree_.ChildrenOf(tree_.Root())) {
    if (child == top) {
      padSeen = true;
      continue;
    }
    if (!padSeen) continue;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, child, &a) || a.map_state != IsViewable ||
        a.c_class == InputOnly)
      continue;
    const bool overlaps = a.x < pad.x + pad.width && pad.x < a.x + a.width + 2 * a.border_width &&
                          a.y < pad.y + pad.height && pad.y < a.y + a.height + 2 * a.border_width;
    if (!overlaps) continue;
    // A frame of a manager that makes its frames override-redirect (i3)
    // still holds a managed client: no popup.
    const unsigned long client = tree_.ClientOf(child);
    const bool managed = client != child || tree_.HasWmState(client);
    above.push_back({a.override_redirect == True && !managed, tree_.IsOwnWindow(client)});
  }
  // A managed pad's raise goes to its manager (twm) as a request on its
  // client window.
  if (ShouldRaisePad(true, above)) XRaiseWindow(display_, pad_);
}
