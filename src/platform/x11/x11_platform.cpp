#include "platform/x11/x11_platform.h"

#include "platform/log.h"

// Qt before Xlib: Xlib's macros (None, Bool, Status...) break Qt's headers.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

// EWMH _NET_WM_STATE actions and the source indication of a pager, which
// window managers honour without focus-stealing prevention.
constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;
constexpr long kSourcePager = 2;
// _NET_WM_MOVERESIZE direction: move with the keyboard.
constexpr long kMoveKeyboard = 10;

// Errors on the backend's own connection are expected (a target window that
// has been closed) and swallowed; errors on any other connection go to the
// handler that was installed before.
Display* ownDisplay = nullptr;
XErrorHandler previousHandler = nullptr;

int SwallowOwnErrors(Display* display, XErrorEvent* event) {
  if (display == ownDisplay) {
    qCDebug(lcX11, "X error swallowed: code %d, request %d.%d, resource 0x%lx", event->error_code,
            event->request_code, event->minor_code, event->resourceid);
    return 0;
  }
  return previousHandler ? previousHandler(display, event) : 0;
}

// Frees what Xlib returned when it goes out of scope.
template <typename T>
struct XFreeGuard {
  T* data = nullptr;
  ~XFreeGuard() {
    if (data) XFree(data);
  }
};

// A property of 32-bit items (windows, atoms); found is false when it is
// missing or of another type or format.
struct LongProperty {
  bool found = false;
  std::vector<unsigned long> values;
};

LongProperty ReadLongProperty(Display* display, Window window, Atom property, Atom type) {
  LongProperty result;
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0, after = 0;
  XFreeGuard<unsigned char> data;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType,
                         &actualFormat, &count, &after, &data.data) != Success)
    return result;
  if (actualType != type || actualFormat != 32 || !data.data) return result;
  // Xlib hands 32-bit items over as longs.
  const auto* items = reinterpret_cast<const unsigned long*>(data.data);
  result.found = true;
  result.values.assign(items, items + count);
  return result;
}

bool Contains(const std::vector<unsigned long>& values, unsigned long value) {
  for (unsigned long v : values)
    if (v == value) return true;
  return false;
}

KeySym KeysymOf(VirtualKey key) {
  switch (key) {
    case VirtualKey::Left:
      return XK_Left;
    case VirtualKey::Right:
      return XK_Right;
    case VirtualKey::Up:
      return XK_Up;
    case VirtualKey::Down:
      return XK_Down;
    case VirtualKey::PageUp:
      return XK_Prior;
    case VirtualKey::PageDown:
      return XK_Next;
  }
  return XK_Left;
}

}  // namespace

struct X11Platform::Atoms {
  explicit Atoms(Display* display) {
    const char* names[] = {"_NET_ACTIVE_WINDOW",
                           "_NET_SUPPORTING_WM_CHECK",
                           "_NET_SUPPORTED",
                           "_NET_WM_STATE",
                           "_NET_WM_STATE_SKIP_TASKBAR",
                           "WM_STATE",
                           "_STRZALIK_TIME",
                           "_NET_WM_MOVERESIZE",
                           "WM_TAKE_FOCUS",
                           "_NET_WM_STATE_ABOVE",
                           "_NET_WM_PID",
                           "_NET_WM_STATE_FULLSCREEN",
                           "_NET_WM_STATE_HIDDEN"};
    constexpr int count = sizeof(names) / sizeof(names[0]);
    Atom atoms[count];
    XInternAtoms(display, const_cast<char**>(names), count, False, atoms);
    netActiveWindow = atoms[0];
    netSupportingWmCheck = atoms[1];
    netSupported = atoms[2];
    netWmState = atoms[3];
    netWmStateSkipTaskbar = atoms[4];
    wmState = atoms[5];
    timeStamp = atoms[6];
    netWmMoveresize = atoms[7];
    wmTakeFocus = atoms[8];
    netWmStateAbove = atoms[9];
    netWmPid = atoms[10];
    netWmStateFullscreen = atoms[11];
    netWmStateHidden = atoms[12];
  }
  Atom netActiveWindow, netSupportingWmCheck, netSupported, netWmState, netWmStateSkipTaskbar,
      wmState, timeStamp, netWmMoveresize, wmTakeFocus, netWmStateAbove, netWmPid,
      netWmStateFullscreen, netWmStateHidden;
};

X11Platform::X11Platform(Display* display)
    : display_(display),
      root_(DefaultRootWindow(display)),
      atoms_(std::make_unique<Atoms>(display)) {
  ownDisplay = display_;
  XErrorHandler previous = XSetErrorHandler(SwallowOwnErrors);
  if (previous != SwallowOwnErrors) previousHandler = previous;

  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  hasXTest_ = XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor);
  qCInfo(lcX11, "display %s, XTEST %s", DisplayString(display_), hasXTest_ ? "present" : "missing");

  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  timeWindow_ = XCreateWindow(display_, root_, -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                              CopyFromParent, CWEventMask, &attributes);
  // Told when a window manager comes or goes, so its check is not repeated
  // at every press on the pad; and of the root's children, which may come to
  // cover the pad, and whose entries by the pointer tell, where no window
  // manager keeps an active window, which one the user worked in last.
  XSelectInput(display_, root_, PropertyChangeMask | SubstructureNotifyMask);
  Window rootReturn = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) WatchRootChild(children[i]);
    if (children) XFree(children);
  }
}

X11Platform::~X11Platform() {
  notifier_.reset();
  XDestroyWindow(display_, timeWindow_);
  XCloseDisplay(display_);
  if (ownDisplay == display_) ownDisplay = nullptr;
}

bool X11Platform::HasEwmhWindowManager() {
  ProcessPendingEvents();  // a window manager that came or went since
  return EwmhWindowManagerAsKnown();
}

bool X11Platform::EwmhWindowManagerAsKnown() {
  if (!ewmhKnown_) {
    ewmh_ = CheckEwmhWindowManager();
    ewmhKnown_ = true;
    qCInfo(lcX11, "foreground through %s",
           ewmh_ ? "the window manager (_NET_ACTIVE_WINDOW)" : "the input focus (no EWMH manager)");
  }
  return ewmh_;
}

bool X11Platform::CheckEwmhWindowManager() {
  // A window manager announces itself by a check window that names itself;
  // a check window left behind by one that has ended no longer exists.
  wmCheckWindow_ = None;
  LongProperty check = ReadLongProperty(display_, root_, atoms_->netSupportingWmCheck, XA_WINDOW);
  if (!check.found || check.values.empty() || check.values[0] == None) return false;
  // Its end destroys the check window, even when it leaves the root's
  // properties behind.
  XSelectInput(display_, check.values[0], StructureNotifyMask);
  LongProperty self =
      ReadLongProperty(display_, check.values[0], atoms_->netSupportingWmCheck, XA_WINDOW);
  if (!self.found || self.values.empty() || self.values[0] != check.values[0]) return false;
  wmCheckWindow_ = check.values[0];
  LongProperty supported = ReadLongProperty(display_, root_, atoms_->netSupported, XA_ATOM);
  return supported.found && Contains(supported.values, atoms_->netActiveWindow);
}

unsigned long X11Platform::ServerTime() {
  // Appending nothing to a property of our own window makes the server send a
  // PropertyNotify stamped with its current time.
  XChangeProperty(display_, timeWindow_, atoms_->timeStamp, XA_INTEGER, 32, PropModeAppend, nullptr,
                  0);
  XEvent event;
  XWindowEvent(display_, timeWindow_, PropertyChangeMask, &event);
  return event.xproperty.time;
}

WindowHandle X11Platform::GetForegroundWindow() {
  if (HasEwmhWindowManager()) {
    // Kept up to date from the events, so a press asks the server nothing.
    if (!foregroundKnown_) ReadForeground();
    return foreground_;
  }

  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  // While the focus follows the pointer (twm's default, or no manager at all)
  // the pointer on the pad would make the pad the foreground: the window the
  // pointer was in before is meant.
  if (focus == None || focus == PointerRoot || focus == root_) return focusHistory_.Foreground(0);
  return focusHistory_.Foreground(TopLevelOf(focus));
}

void X11Platform::ReadForeground() {
  // Trusted even when absent: with nothing active a window manager may park
  // the focus on a window of its own, which is no foreground window. Some
  // (openbox) leave the property naming a client that was killed.
  foregroundKnown_ = true;
  foreground_ = 0;
  LongProperty active = ReadLongProperty(display_, root_, atoms_->netActiveWindow, XA_WINDOW);
  if (!active.found || active.values.empty() || active.values[0] == None) return;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, active.values[0], &attributes)) return;
  // Its end comes as a DestroyNotify; the events selected before stay.
  XSelectInput(display_, active.values[0], attributes.your_event_mask | StructureNotifyMask);
  foreground_ = active.values[0];
}

unsigned long X11Platform::TopLevelOf(unsigned long start) {
  // Walk up to the child of the root; the nearest window on the way that
  // carries WM_STATE is the client window a window manager manages.
  Window window = start;
  while (true) {
    LongProperty state = ReadLongProperty(display_, window, atoms_->wmState, atoms_->wmState);
    if (state.found) return window;
    const Window parent = ParentOf(window);
    if (parent == None) return 0;
    if (parent == root_) return window;
    window = parent;
  }
}

unsigned long X11Platform::ParentOf(unsigned long window) {
  Window rootReturn = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) return None;
  if (children) XFree(children);
  return parent;
}

bool X11Platform::HasWmState(unsigned long window) {
  return ReadLongProperty(display_, window, atoms_->wmState, atoms_->wmState).found;
}

unsigned long X11Platform::ClientOf(unsigned long rootChild) {
  // Breadth first: a frame holds the client a level or two down.
  std::vector<Window> level{rootChild};
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    std::vector<Window> next;
    for (Window window : level) {
      if (HasWmState(window)) return window;
      Window rootReturn = None, parent = None;
      Window* children = nullptr;
      unsigned int count = 0;
      if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) continue;
      next.insert(next.end(), children, children + count);
      if (children) XFree(children);
    }
    level = std::move(next);
  }
  return rootChild;
}

bool X11Platform::IsOwnWindow(unsigned long client) {
  // Qt names the process on every window it creates.
  LongProperty pid = ReadLongProperty(display_, client, atoms_->netWmPid, XA_CARDINAL);
  return pid.found && !pid.values.empty() && pid.values[0] == static_cast<unsigned long>(getpid());
}

void X11Platform::SendToWindowManager(unsigned long window, unsigned long type,
                                      std::array<long, 5> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void X11Platform::SetForegroundWindow(WindowHandle window) {
  if (window == 0) return;
  // Whether the window manager grants it shows only later; a window that
  // has gone shows as a swallowed error.
  const bool ewmh = HasEwmhWindowManager();
  qCDebug(lcX11, "activation of 0x%llx requested (%s)", static_cast<unsigned long long>(window),
          ewmh ? "_NET_ACTIVE_WINDOW" : "XSetInputFocus");
  if (ewmh) {
    // Used once: a later request on no event's behalf asks the server.
    const unsigned long time = inputTime_ != 0 ? inputTime_ : ServerTime();
    inputTime_ = 0;
    SendToWindowManager(window, atoms_->netActiveWindow,
                        {kSourcePager, static_cast<long>(time), None, 0, 0});
  } else {
    // Not raised over a pad that keeps itself on top: the pad would raise
    // itself again, and with the focus following the pointer (twm) the
    // pointer's crossings onto the target and back onto the pad would take
    // the focus just given from the target before the key is sent.
    if (padRole_ != PadRole::ManagedRaising) XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  }
  // No round trip: the request is on its way, and errors are swallowed.
  XFlush(display_);
}

void X11Platform::FlushWindows() {
  // The toolkit's own connection, not the backend's.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 && x11->connection()) xcb_flush(x11->connection());
}

void X11Platform::StartKeyboardMove(WindowHandle window) {
  if (window == 0 || !WindowManagerMoves(window)) return;
  Window rootReturn = None, child = None;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
  SendToWindowManager(window, atoms_->netWmMoveresize,
                      {rootX, rootY, kMoveKeyboard, 0, kSourcePager});
  XFlush(display_);
}

bool X11Platform::InjectKey(VirtualKey key) {
  if (!hasXTest_) {
    qCInfo(lcX11, "key not sent: no XTEST");
    return false;
  }
  ProcessPendingEvents();  // a keyboard map changed since must be read first
  const KeySym keysym = KeysymOf(key);
  KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) {
    qCInfo(lcX11, "key not sent: no keycode for %s", XKeysymToString(keysym));
    return false;
  }
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
  return true;
}

long X11Platform::WmStateOf(unsigned long window) {
  LongProperty state = ReadLongProperty(display_, window, atoms_->wmState, atoms_->wmState);
  return state.values.empty() ? -1 : static_cast<long>(state.values[0]);
}

bool X11Platform::IsMapped(unsigned long window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return false;
  return attributes.map_state != IsUnmapped;
}

void X11Platform::RequestSkipTaskbar(unsigned long window) {
  if (IsMapped(window) && HasEwmhWindowManager()) {
    SendToWindowManager(
        window, atoms_->netWmState,
        {kNetWmStateAdd, static_cast<long>(atoms_->netWmStateSkipTaskbar), 0, kSourcePager, 0});
    return;
  }
  // Unmapped, or nobody to ask: the state lies in the property itself, where
  // a window manager reads it when it takes the window on.
  LongProperty state = ReadLongProperty(display_, window, atoms_->netWmState, XA_ATOM);
  if (state.found && Contains(state.values, atoms_->netWmStateSkipTaskbar)) return;
  // Appended even when the property seemed absent: the toolkit may have
  // written its own state in the meantime, which a replace would erase (an
  // append to an absent property creates it).
  long skip = static_cast<long>(atoms_->netWmStateSkipTaskbar);
  XChangeProperty(display_, window, atoms_->netWmState, XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<unsigned char*>(&skip), 1);
}

void X11Platform::Watch(unsigned long window) {
  long mask = StructureNotifyMask | PropertyChangeMask | EnterWindowMask;
  if (window == pad_) mask |= VisibilityChangeMask;
  XSelectInput(display_, window, mask);
}

void X11Platform::WatchRootChild(unsigned long child) {
  if (child == pad_ || skipTaskbarWindows_.count(child))
    Watch(child);
  else if (child != timeWindow_)
    XSelectInput(display_, child, EnterWindowMask);
}

void X11Platform::NotePointerIn(unsigned long rootChild) {
  Window rootReturn = None, child = None;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  if (XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask) &&
      child == rootChild)
    focusHistory_.PointerEntered(ClientOf(rootChild));
}

void X11Platform::SetSkipTaskbar(WindowHandle window) {
  if (window == 0) return;
  // The toolkit rewrites _NET_WM_STATE from its own flags when it maps a
  // window, and window managers erase it at a withdrawal; watching the window
  // lets the state be added again each time.
  skipTaskbarWindows_.insert(window);
  Watch(window);
  RequestSkipTaskbar(window);
  XSync(display_, False);
  StartEventNotifier();
  ProcessPendingEvents();
}

void X11Platform::StartEventNotifier() {
  if (!notifier_ && QCoreApplication::instance()) {
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                     [this] { ProcessPendingEvents(); });
  }
}

void X11Platform::DropTakeFocus(unsigned long window) {
  Atom* protocols = nullptr;
  int count = 0;
  if (!XGetWMProtocols(display_, window, &protocols, &count)) return;
  std::vector<Atom> kept;
  for (int i = 0; i < count; ++i)
    if (protocols[i] != atoms_->wmTakeFocus) kept.push_back(protocols[i]);
  if (static_cast<int>(kept.size()) != count)
    XSetWMProtocols(display_, window, kept.data(), static_cast<int>(kept.size()));
  if (protocols) XFree(protocols);
}

void X11Platform::PadWindowShown(WindowHandle pad, bool stayOnTop) {
  if (pad == 0) return;
  if (pad != pad_) {
    pad_ = pad;
    XWindowAttributes attributes;
    padUnmanaged_ =
        XGetWindowAttributes(display_, pad_, &attributes) && attributes.override_redirect;
    focusHistory_.SetPad(pad_);
    // Made anew to leave the manager: where the old window's frame was (the
    // toolkit keeps the client's place inside it).
    if (renewPlacePending_ && !IsMapped(pad_)) XMoveWindow(display_, pad_, renewX_, renewY_);
    renewPlacePending_ = false;
  }
  padOnTop_ = stayOnTop;
  Watch(pad_);
  XWindowAttributes attributes;
  // Where the toolkit put it, when it is about to be mapped anew (not in a
  // frame, where its place is the frame's own).
  if (!IsMapped(pad_) && RootChildOf(pad_) == pad_ &&
      XGetWindowAttributes(display_, pad_, &attributes))
    ExpectManagerPlace(attributes.x, attributes.y);
  DropTakeFocus(pad_);
  StartEventNotifier();
  ApplyPadRole(true);
  ProcessPendingEvents();
}

void X11Platform::PadMinimizing(WindowHandle pad) {
  if (pad == 0 || pad != pad_ || !padUnmanaged_ || !IsMapped(pad_)) return;
  // Outside the manager nobody would iconify the pad: it goes back under
  // the manager, iconic from the start (the initial state of its hints), and
  // so gets its taskbar button and its way back. Shown again over a
  // full-screen window, it leaves the manager once more.
  qCInfo(lcX11, "the pad goes back to the window manager to be minimized");
  XWindowAttributes attributes;
  const bool placed = XGetWindowAttributes(display_, pad_, &attributes);
  XUnmapWindow(display_, pad_);
  SetOverrideRedirect(pad_, false);
  SetState(pad_, atoms_->netWmStateAbove, padOnTop_ && !modalOpen_);
  // Some managers (awesome) go by the hidden state, others by the hints.
  SetState(pad_, atoms_->netWmStateHidden, true);
  SetInitialState(pad_, IconicState);
  if (placed) PlaceForManager(attributes.x, attributes.y);
  XMapWindow(display_, pad_);
  padUnmanaged_ = false;
  padRole_ = PadRole::Managed;
  XSync(display_, False);
}

void X11Platform::SetModalWindowOpen(bool open) {
  modalOpen_ = open;
  ApplyPadRole(false);
  ProcessPendingEvents();
}

bool X11Platform::WindowManagerMoves(WindowHandle pad) {
  if (pad == pad_ && padUnmanaged_) return false;
  if (!HasEwmhWindowManager()) return false;
  LongProperty supported = ReadLongProperty(display_, root_, atoms_->netSupported, XA_ATOM);
  return supported.found && Contains(supported.values, atoms_->netWmMoveresize);
}

void X11Platform::SetInitialState(unsigned long window, int state) {
  if (XWMHints* hints = XGetWMHints(display_, window)) {
    hints->flags |= StateHint;
    hints->initial_state = state;
    XSetWMHints(display_, window, hints);
    XFree(hints);
  }
}

void X11Platform::SetOverrideRedirect(unsigned long window, bool on) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = on ? True : False;
  XChangeWindowAttributes(display_, window, CWOverrideRedirect, &attributes);
}

PadRole X11Platform::CurrentPadRole() {
  PadFacts facts;
  facts.stayOnTop = padOnTop_;
  facts.modalOpen = modalOpen_;
  if (!padOnTop_ || modalOpen_) return RoleFor(facts);
  facts.ewmhManager = EwmhWindowManagerAsKnown();
  if (!facts.ewmhManager) return RoleFor(facts);
  // The foreground as the events keep it: one read of the active window
  // serves the press and the role.
  if (!foregroundKnown_) ReadForeground();
  const Window window = foreground_;
  WatchActiveWindow(window);
  if (window == None || IsOwnWindow(window)) return RoleFor(facts);
  facts.activeIsOther = true;
  LongProperty state = ReadLongProperty(display_, window, atoms_->netWmState, XA_ATOM);
  facts.activeFullScreen = Contains(state.values, atoms_->netWmStateFullscreen);
  // A program that sizes its window to the screen without asking for the
  // state is just as full screen to the user.
  XWindowAttributes screen, top;
  facts.activeCoversScreen = XGetWindowAttributes(display_, root_, &screen) &&
                             XGetWindowAttributes(display_, RootChildOf(window), &top) &&
                             top.map_state == IsViewable && top.x <= 0 && top.y <= 0 &&
                             top.x + top.width + 2 * top.border_width >= screen.width &&
                             top.y + top.height + 2 * top.border_width >= screen.height;
  return RoleFor(facts);
}

void X11Platform::WatchActiveWindow(unsigned long window) {
  if (window == activeWindow_) return;
  activeWindow_ = window;
  if (window == None || window == pad_ || skipTaskbarWindows_.count(window)) return;
  // Its changes of state (into full screen and out) change the pad's role.
  // A child of the root keeps the entries the focus history follows.
  const bool rootChild = RootChildOf(window) == window;
  XSelectInput(display_, window,
               PropertyChangeMask | StructureNotifyMask | (rootChild ? EnterWindowMask : 0));
}

unsigned long X11Platform::RootChildOf(unsigned long window) {
  while (true) {
    const Window parent = ParentOf(window);
    if (parent == root_ || parent == None) return window;
    window = parent;
  }
}

void X11Platform::ApplyPadRole(bool showing) {
  if (pad_ == 0) return;
  const PadRole role = CurrentPadRole();
  const bool unmanaged = role == PadRole::Unmanaged;
  // Some managers (fluxbox) leave a minimized window mapped in their
  // unmapped frame.
  const bool iconic = WmStateOf(pad_) == IconicState;
  if (!IsMapped(pad_) || iconic) {
    // Minimized (or hidden) it stays managed, so the manager can restore it;
    // its role is given again when it is shown. The toolkit tells of shows
    // while the manager holds it iconic, too.
    if (unmanaged && (!showing || iconic)) return;
    padRole_ = role;
    SetOverrideRedirect(pad_, unmanaged);
    padUnmanaged_ = unmanaged;
    // Being shown, the toolkit's map request may already be on its way to
    // the window manager, which ignores it once the window is marked: the
    // map is made here (the toolkit's own then changes nothing).
    if (unmanaged && showing) XMapWindow(display_, pad_);
    XSync(display_, False);
    return;
  }
  padRole_ = role;
  if (unmanaged == padUnmanaged_) {
    // Managed, it stays above other programs' windows, except while a modal
    // window of the program is open.
    if (!unmanaged) RequestStateAbove(padOnTop_ && !modalOpen_);
    RaisePadIfCovered();
    return;
  }
  if (unmanaged && renewPad_) {
    // In a new window, made by the toolkit (it owns the window): the old
    // one goes with whatever the manager attached to it. Queued, since the
    // toolkit's show comes back here.
    if (!renewPending_) {
      renewPending_ = true;
      QTimer::singleShot(0, notifier_.get(), [this] { RenewPad(); });
    }
    return;
  }
  qCInfo(lcX11, "the pad %s",
         unmanaged ? "leaves the window manager (a full-screen window is active)"
                   : "is managed again");
  // The attribute counts only at a map: the window is unmapped, let go by
  // the window manager, marked and mapped again where it was.
  // The place is the frame's, where a manager draws one (i3's title): the
  // place the program keeps, and where a manager puts the frame again.
  int x = 0, y = 0;
  XWindowAttributes top;
  if (XGetWindowAttributes(display_, RootChildOf(pad_), &top)) x = top.x, y = top.y;
  XUnmapWindow(display_, pad_);
  if (!padUnmanaged_) {
    // ICCCM's withdrawal: the unmap and a synthetic UnmapNotify on the root.
    XEvent event{};
    event.xunmap.type = UnmapNotify;
    event.xunmap.event = root_;
    event.xunmap.window = pad_;
    event.xunmap.from_configure = False;
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
    // Mapped again while the manager still holds it in its frame, the window
    // would stay in the frame; a manager answers within milliseconds.
    for (int i = 0; i < 200; ++i) {
      const Window parent = ParentOf(pad_);
      if (parent == None) return;
      LongProperty state = ReadLongProperty(display_, pad_, atoms_->wmState, atoms_->wmState);
      const bool withdrawn = !state.found || state.values.empty() || state.values[0] == 0;
      if (parent == root_ && withdrawn) break;
      usleep(5000);
    }
  }
  SetOverrideRedirect(pad_, unmanaged);
  // Managed while a modal window is open: an ordinary window, not above.
  // Unmanaged, the property still tells others that the pad stays on top.
  SetState(pad_, atoms_->netWmStateAbove, padOnTop_ && !modalOpen_);
  // Shown now: the toolkit leaves the initial state iconic after a Minimize
  // that the manager has since undone, and a manager would take it so.
  SetInitialState(pad_, NormalState);
  if (unmanaged) {
    XMoveWindow(display_, pad_, x, y);
  } else {
    PlaceForManager(x, y);
  }
  XMapRaised(display_, pad_);
  padUnmanaged_ = unmanaged;
  XSync(display_, False);
}

void X11Platform::RenewPad() {
  renewPending_ = false;
  // Only while it is still managed, taken on by the manager and not
  // minimized, and the full-screen window still active. Some managers
  // (fluxbox) map a window they take on iconic before they mark it so; i3
  // marks the windows it hides under a full-screen one withdrawn.
  const long state = WmStateOf(pad_);
  if (!renewPad_ || pad_ == 0 || padUnmanaged_ || !IsMapped(pad_) || state == -1 ||
      state == IconicState || CurrentPadRole() != PadRole::Unmanaged) {
    // The manager's next step (the restore's WM_STATE, say) may have come
    // in with these replies: read from the socket already, it would wait
    // for some later event to be handled and the pad stay managed.
    ProcessPendingEvents();
    return;
  }
  qCInfo(lcX11,
         "the pad leaves the window manager in a new window (a full-screen window is active)");
  XWindowAttributes top;
  renewPlacePending_ = XGetWindowAttributes(display_, RootChildOf(pad_), &top);
  renewX_ = top.x;
  renewY_ = top.y;
  renewPad_();
  renewPlacePending_ = false;
}

void X11Platform::ExpectManagerPlace(int x, int y) {
  placePending_ = true;
  placeX_ = mappedX_ = x;
  placeY_ = mappedY_ = y;
}

void X11Platform::PlaceForManager(int x, int y) {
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

void X11Platform::KeepPlace() {
  // Some managers (i3) place a frameless window as if it had their title
  // bar; asked once more, they put it where it was meant to be, so that the
  // pad does not creep at each start.
  placePending_ = false;
  XWindowAttributes top;
  if (!XGetWindowAttributes(display_, RootChildOf(pad_), &top) ||
      (top.x == placeX_ && top.y == placeY_))
    return;
  qCDebug(lcX11, "the manager placed the pad at %d,%d, not %d,%d: asked again", top.x, top.y,
          placeX_, placeY_);
  skewX_ = top.x - mappedX_;
  skewY_ = top.y - mappedY_;
  XMoveWindow(display_, pad_, placeX_, placeY_);
}

void X11Platform::RequestStateAbove(bool above) {
  LongProperty state = ReadLongProperty(display_, pad_, atoms_->netWmState, XA_ATOM);
  if (Contains(state.values, atoms_->netWmStateAbove) == above) return;
  if (!EwmhWindowManagerAsKnown()) {
    SetState(pad_, atoms_->netWmStateAbove, above);
    return;
  }
  // A mapped window's state belongs to the manager: asked for.
  SendToWindowManager(pad_, atoms_->netWmState,
                      {above ? kNetWmStateAdd : kNetWmStateRemove,
                       static_cast<long>(atoms_->netWmStateAbove), 0, kSourcePager, 0});
  XFlush(display_);
}

void X11Platform::SetState(unsigned long window, unsigned long stateAtom, bool on) {
  LongProperty state = ReadLongProperty(display_, window, atoms_->netWmState, XA_ATOM);
  if (Contains(state.values, stateAtom) == on) return;
  std::vector<unsigned long> atoms;
  for (unsigned long atom : state.values)
    if (atom != stateAtom) atoms.push_back(atom);
  if (on) atoms.push_back(stateAtom);
  XChangeProperty(display_, window, atoms_->netWmState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

void X11Platform::RaisePadIfCovered() {
  if (pad_ == 0 || padRole_ == PadRole::Managed) return;
  // Managed, the pad's frame is what lies among the root's children.
  const Window top = padUnmanaged_ ? pad_ : RootChildOf(pad_);
  XWindowAttributes pad;
  if (!XGetWindowAttributes(display_, top, &pad) || pad.map_state != IsViewable) return;
  Window rootReturn = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) return;
  std::vector<CoveringWindow> above;
  bool padSeen = false;
  // Bottom to top: what follows the pad lies above it.
  for (unsigned int i = 0; i < count; ++i) {
    if (children[i] == top) {
      padSeen = true;
      continue;
    }
    if (!padSeen) continue;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable ||
        a.c_class == InputOnly)
      continue;
    const bool overlaps = a.x < pad.x + pad.width && pad.x < a.x + a.width + 2 * a.border_width &&
                          a.y < pad.y + pad.height && pad.y < a.y + a.height + 2 * a.border_width;
    if (!overlaps) continue;
    // A frame of a manager that makes its frames override-redirect (i3)
    // still holds a managed client: no popup.
    const unsigned long client = ClientOf(children[i]);
    const bool managed = client != children[i] || HasWmState(client);
    above.push_back({a.override_redirect == True && !managed, IsOwnWindow(client)});
  }
  if (children) XFree(children);
  // A managed pad's raise goes to its manager (twm) as a request on its
  // client window.
  if (ShouldRaisePad(true, above)) XRaiseWindow(display_, pad_);
}

void X11Platform::ProcessPendingEvents() {
  // The pad's role is weighed after the events have been read; that reads
  // properties and may ask whether a manager runs, which would come back here.
  if (inEvents_) return;
  inEvents_ = true;
  bool weighRole = false;
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == MappingNotify) {
      // Xlib refreshes its keyboard map only as it reads the change (and,
      // without XKB, when told); a stale map would press whatever key now
      // sits on the old keycode.
      XRefreshKeyboardMapping(&event.xmapping);
      continue;
    }
    Window window = event.xany.window;
    const bool wmChanged =
        (window == root_ && event.type == PropertyNotify &&
         (event.xproperty.atom == atoms_->netSupportingWmCheck ||
          event.xproperty.atom == atoms_->netSupported)) ||
        (window == wmCheckWindow_ && window != None && event.type == DestroyNotify);
    if (wmChanged) {
      ewmhKnown_ = false;
      weighRole = true;
    }
    if (wmChanged || (window == root_ && event.type == PropertyNotify &&
                      event.xproperty.atom == atoms_->netActiveWindow))
      foregroundKnown_ = false;
    if (event.type == DestroyNotify && event.xdestroywindow.window == foreground_) foreground_ = 0;
    if (event.type == EnterNotify && event.xcrossing.mode == NotifyNormal) {
      // Entries of the root's children (the pad's own included, which the
      // history leaves out).
      if (window != root_) focusHistory_.PointerEntered(ClientOf(window));
      continue;
    }
    if (window == root_) {
      // Something on the root's level appeared, moved, was restacked or went
      // (a full-screen window that ends may stay named the active one), or
      // another window became the active one.
      if (event.type == CreateNotify && event.xcreatewindow.parent == root_)
        WatchRootChild(event.xcreatewindow.window);
      if (event.type == MapNotify && event.xmap.window != pad_ && !event.xmap.override_redirect)
        NotePointerIn(event.xmap.window);
      if (event.type == MapNotify || event.type == ConfigureNotify || event.type == UnmapNotify ||
          event.type == DestroyNotify ||
          (event.type == PropertyNotify && event.xproperty.atom == atoms_->netActiveWindow))
        weighRole = true;
      continue;
    }
    if (window == activeWindow_ && window != None && event.type == PropertyNotify &&
        event.xproperty.atom == atoms_->netWmState)
      weighRole = true;
    if (window == pad_ && (event.type == MapNotify || (event.type == PropertyNotify &&
                                                       event.xproperty.atom == atoms_->wmState))) {
      // Taken on, iconified or restored by the manager: restored over a
      // full-screen window (where a manager keeps the frame mapped, the
      // root's children tell nothing), it leaves the manager again. Its map
      // is also one for the skip-taskbar state below.
      weighRole = true;
      if (event.type == PropertyNotify && placePending_ && IsMapped(pad_)) KeepPlace();
    }
    if (window == pad_ && event.type == VisibilityNotify) {
      if (event.xvisibility.state != VisibilityUnobscured) RaisePadIfCovered();
      continue;
    }
    if (!skipTaskbarWindows_.count(window)) continue;
    switch (event.type) {
      case DestroyNotify:
        skipTaskbarWindows_.erase(window);
        break;
      case MapNotify:
        RequestSkipTaskbar(window);
        break;
      case UnmapNotify:
        if (!IsMapped(window)) RequestSkipTaskbar(window);
        break;
      case PropertyNotify:
        // Only while unmapped: a mapped window's state belongs to the window
        // manager, and asking it again at each change could go on forever.
        if (event.xproperty.atom == atoms_->netWmState && !IsMapped(window))
          RequestSkipTaskbar(window);
        break;
      default:
        break;
    }
  }
  if (weighRole) ApplyPadRole(false);
  // Read now, from the loop, not at the next press.
  if (!foregroundKnown_ && ewmhKnown_ && ewmh_) ReadForeground();
  XFlush(display_);
  inEvents_ = false;
  // What the role's change brought in was read from the socket already, so
  // the socket's notifier would not tell of it.
  if (notifier_ && XEventsQueued(display_, QueuedAlready) > 0)
    QTimer::singleShot(0, notifier_.get(), [this] { ProcessPendingEvents(); });
}

InjectionStatus X11Platform::Injection() {
  ProcessPendingEvents();
  if (!hasXTest_) return {InjectionReach::NoPrograms, InjectionReason::NoXTest, {}};
  if (XKeysymToKeycode(display_, XK_Left) == 0)
    return {InjectionReach::NoPrograms, InjectionReason::NoKeycode, "Left"};
  if (XKeysymToKeycode(display_, XK_Right) == 0)
    return {InjectionReach::NoPrograms, InjectionReason::NoKeycode, "Right"};
  if (IsXwayland()) return {InjectionReach::X11ProgramsOnly, InjectionReason::Xwayland, {}};
  return {};
}

bool X11Platform::IsXwayland() {
  int opcode = 0, event = 0, error = 0;
  if (XQueryExtension(display_, "XWAYLAND", &opcode, &event, &error)) return true;
  // Older Xwayland servers lack the extension but name their input devices
  // xwayland-pointer, xwayland-keyboard and so on.
  bool xwayland = false;
  int major = 2, minor = 0;
  if (XQueryExtension(display_, "XInputExtension", &opcode, &event, &error) &&
      XIQueryVersion(display_, &major, &minor) == Success) {
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
    for (int i = 0; devices && i < count; ++i)
      if (devices[i].name && std::strncmp(devices[i].name, "xwayland-", 9) == 0) xwayland = true;
    if (devices) XIFreeDeviceInfo(devices);
  }
  return xwayland;
}

Qt::WindowFlags X11Platform::PadWindowFlags(bool stayOnTop) {
  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
  if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

std::unique_ptr<X11Platform> CreateX11Platform(std::string* error) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    if (error) *error = "cannot open X11 display: DISPLAY is not set";
    return nullptr;
  }
  Display* display = XOpenDisplay(name);
  if (!display) {
    if (error) *error = std::string("cannot open X11 display \"") + name + "\" (DISPLAY)";
    return nullptr;
  }
  return std::make_unique<X11Platform>(display);
}
