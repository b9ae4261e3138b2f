#include "platform/x11/x11_platform.h"

#include "platform/log.h"
#include "platform/x11/x11_event_pump.h"

// Qt before Xlib: Xlib's macros (None, Bool, Status...) break Qt's headers.
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include "core/key_pair.h"
#include "platform/x11/x11_atoms.h"
#include "platform/x11/x11_error_trap.h"
#include "platform/x11/x11_pad_role.h"
#include "platform/x11/x11_skip_taskbar.h"
#include "platform/x11/x11_tree.h"
#include "platform/x11/x11_window_manager.h"

namespace {

// _NET_WM_MOVERESIZE directions: a move with the keyboard; the end of a move.
constexpr long kMoveKeyboard = 10;
constexpr long kMoveCancel = 11;

constexpr VirtualKey kEveryKey[] = {VirtualKey::Left, VirtualKey::Right,  VirtualKey::Up,
                                    VirtualKey::Down, VirtualKey::PageUp, VirtualKey::PageDown};

// The trap for the display, which is closed when there can be none: the
// backend that would own it is never made.
std::unique_ptr<X11ErrorTrap> TrapFor(Display* display) {
  try {
    return std::make_unique<X11ErrorTrap>(display);
  } catch (...) {
    XCloseDisplay(display);
    throw;
  }
}

// The toolkit's own connection, not the backend's; null without one.
xcb_connection_t* ToolkitConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

void X11Platform::DisplayCloser::operator()(Display* display) const {
  XCloseDisplay(display);
}

X11Platform::X11Platform(Display* display)
    : errorTrap_(TrapFor(display)),
      display_(display),
      root_(DefaultRootWindow(display)),
      atoms_(std::make_unique<X11Atoms>(display)),
      tree_(std::make_unique<WindowTree>(display, root_, *atoms_)),
      pump_(std::make_unique<X11EventPump>(display)),
      manager_(std::make_unique<WindowManagerLink>(display, root_, *atoms_, *pump_)),
      skipTaskbar_(std::make_unique<SkipTaskbar>(display, *atoms_, *tree_, *manager_, *pump_)),
      padRole_(std::make_unique<X11PadRole>(display, *atoms_, *tree_, *manager_, *pump_)) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  hasXTest_ = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
  xwayland_ = IsXwayland();
  padRole_->SetNativeWindowsUnseen(xwayland_);
  qCInfo(lcX11, "display %s%s, XTEST %s", DisplayString(display), xwayland_ ? " (Xwayland)" : "",
         hasXTest_ ? "present" : "missing");

  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  timeWindow_ = XCreateWindow(display, root_, -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                              CopyFromParent, CWEventMask, &attributes);
  pump_->Subscribe([this](const XEvent& event) { Handle(event); });
  // Read now, from the loop, not at the next press.
  pump_->AfterEvents([this] { manager_->Refresh(); });
  // The root's children: their entries by the pointer tell, where no window
  // manager keeps an active window, which one the user worked in last.
  pump_->Select(root_, SubstructureNotifyMask);
  for (unsigned long child : tree_->ChildrenOf(root_)) WatchRootChild(child);
}

X11Platform::~X11Platform() {
  XDestroyWindow(display_.get(), timeWindow_);
}

void X11Platform::Handle(const XEvent& event) {
  if (event.type == MappingNotify) {
    // Xlib refreshes its keyboard map only as it reads the change (and,
    // without XKB, when told); a stale map would press whatever key now
    // sits on the old keycode.
    XMappingEvent mapping = event.xmapping;
    XRefreshKeyboardMapping(&mapping);
    return;
  }
  const Window window = event.xany.window;
  if (event.type == EnterNotify && event.xcrossing.mode == NotifyNormal && window != root_) {
    // Entries of the root's children (the pad's own included, which the
    // history leaves out).
    focusHistory_.PointerEntered(tree_->ClientOf(window));
    return;
  }
  if (window != root_) return;
  if (event.type == CreateNotify && event.xcreatewindow.parent == root_)
    WatchRootChild(event.xcreatewindow.window);
  if (event.type == MapNotify && event.xmap.window != padRole_->Pad() &&
      !event.xmap.override_redirect)
    NotePointerIn(event.xmap.window);
}

void X11Platform::WatchRootChild(unsigned long child) {
  if (child != timeWindow_) pump_->Select(child, EnterWindowMask);
}

void X11Platform::NotePointerIn(unsigned long rootChild) {
  Window rootReturn = None, child = None;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  if (XQueryPointer(display_.get(), root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask) &&
      child == rootChild)
    focusHistory_.PointerEntered(tree_->ClientOf(rootChild));
}

void X11Platform::ProcessPendingEvents() {
  pump_->Run();
}

bool X11Platform::HasEwmhWindowManager() {
  pump_->Run();  // a window manager that came or went since
  return manager_->Ewmh();
}

unsigned long X11Platform::ServerTime() {
  // Appending nothing to a property of our own window makes the server send a
  // PropertyNotify stamped with its current time.
  XChangeProperty(display_.get(), timeWindow_, atoms_->timeStamp, XA_INTEGER, 32, PropModeAppend,
                  nullptr, 0);
  XEvent event;
  XWindowEvent(display_.get(), timeWindow_, PropertyChangeMask, &event);
  return event.xproperty.time;
}

WindowHandle X11Platform::GetForegroundWindow() {
  if (HasEwmhWindowManager()) {
    const unsigned long active = manager_->Active();
    return active == 0 && xwayland_ ? kForegroundElsewhere : active;
  }

  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_.get(), &focus, &revert);
  // While the focus follows the pointer (twm's default, or no manager at all)
  // the pointer on the pad would make the pad the foreground: the window the
  // pointer was in before is meant.
  if (focus == None || focus == PointerRoot || focus == root_) return focusHistory_.Foreground(0);
  return focusHistory_.Foreground(tree_->TopLevelOf(focus));
}

void X11Platform::SetForegroundWindow(WindowHandle window) {
  if (window == 0 || window == kForegroundElsewhere) return;
  // Whether the window manager grants it shows only later; a window that
  // has gone shows as a swallowed error.
  const bool ewmh = HasEwmhWindowManager();
  qCDebug(lcX11, "activation of 0x%llx requested (%s)", static_cast<unsigned long long>(window),
          ewmh ? "_NET_ACTIVE_WINDOW" : "XSetInputFocus");
  if (ewmh) {
    // Used once: a later request on no event's behalf asks the server.
    const unsigned long time = inputTime_ != 0 ? inputTime_ : ServerTime();
    inputTime_ = 0;
    manager_->Send(window, atoms_->netActiveWindow,
                   {kSourcePager, static_cast<long>(time), None, 0, 0});
  } else {
    // Not raised over a pad that keeps itself on top: the pad would raise
    // itself again, and with the focus following the pointer (twm) the
    // pointer's crossings onto the target and back onto the pad would take
    // the focus just given from the target before the key is sent.
    if (padRole_->Role() != PadRole::ManagedRaising) XRaiseWindow(display_.get(), window);
    XSetInputFocus(display_.get(), window, RevertToParent, CurrentTime);
  }
  // No round trip: the request is on its way, and errors are swallowed.
  XFlush(display_.get());
}

void X11Platform::FlushWindows() {
  if (xcb_connection_t* toolkit = ToolkitConnection()) xcb_flush(toolkit);
}

void X11Platform::StartKeyboardMove(WindowHandle window) {
  if (window == 0 || !WindowManagerMoves(window)) return;
  Window rootReturn = None, child = None;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  XQueryPointer(display_.get(), root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
  manager_->Send(window, atoms_->netWmMoveresize, {rootX, rootY, kMoveKeyboard, 0, kSourcePager});
  XFlush(display_.get());
}

void X11Platform::EndWindowMove(WindowHandle window) {
  if (window == 0 || !WindowManagerMoves(window)) return;
  // The toolkit asked for the move on its own connection, perhaps still
  // unsent: once the server has answered that connection, the cancel sent
  // on this one reaches the manager after the move it cancels.
  if (xcb_connection_t* toolkit = ToolkitConnection())
    std::free(xcb_get_input_focus_reply(toolkit, xcb_get_input_focus(toolkit), nullptr));
  manager_->Send(window, atoms_->netWmMoveresize, {0, 0, kMoveCancel, 0, kSourcePager});
  XFlush(display_.get());
}

bool X11Platform::InjectKey(VirtualKey key) {
  if (!hasXTest_) {
    qCInfo(lcX11, "key not sent: no XTEST");
    return false;
  }
  pump_->Run();  // a keyboard map changed since must be read first
  const KeySym keysym = KeysymOf(key);
  KeyCode code = XKeysymToKeycode(display_.get(), keysym);
  if (code == 0) {
    qCInfo(lcX11, "key not sent: no keycode for %s", XKeysymToString(keysym));
    return false;
  }
  XTestFakeKeyEvent(display_.get(), code, True, CurrentTime);
  XTestFakeKeyEvent(display_.get(), code, False, CurrentTime);
  XSync(display_.get(), False);
  return true;
}

void X11Platform::SetSkipTaskbar(WindowHandle window) {
  if (window == 0) return;
  skipTaskbar_->Add(window);
  XSync(display_.get(), False);
  pump_->Start();
  pump_->Run();
}

void X11Platform::PadWindowShown(WindowHandle pad, bool stayOnTop) {
  if (pad == 0) return;
  focusHistory_.SetPad(pad);
  padRole_->Shown(pad, stayOnTop);
}

void X11Platform::SetPadRenewal(std::function<void()> renew) {
  padRole_->SetRenewal(std::move(renew));
}

void X11Platform::SetPadDestroyed(std::function<void(WindowHandle pad)> destroyed) {
  padRole_->SetDestroyed(std::move(destroyed));
}

void X11Platform::PadMinimizing(WindowHandle pad) {
  padRole_->Minimizing(pad);
}

void X11Platform::SetModalWindowOpen(bool open) {
  padRole_->SetModalWindowOpen(open);
}

bool X11Platform::WindowManagerMoves(WindowHandle pad) {
  if (pad == padRole_->Pad() && padRole_->OutsideManager()) return false;
  return HasEwmhWindowManager() && manager_->Supports(atoms_->netWmMoveresize);
}

InjectionStatus X11Platform::Injection() {
  pump_->Run();
  if (!hasXTest_) return {InjectionReach::NoPrograms, InjectionReason::NoXTest, {}};
  for (VirtualKey key : kEveryKey) {
    const KeySym keysym = KeysymOf(key);
    if (XKeysymToKeycode(display_.get(), keysym) == 0)
      return {InjectionReach::NoPrograms, InjectionReason::NoKeycode, XKeysymToString(keysym)};
  }
  if (xwayland_) return {InjectionReach::X11ProgramsOnly, InjectionReason::Xwayland, {}};
  return {};
}

bool X11Platform::IsXwayland() {
  int opcode = 0, event = 0, error = 0;
  if (XQueryExtension(display_.get(), "XWAYLAND", &opcode, &event, &error)) return true;
  // Older Xwayland servers lack the extension but name their input devices
  // xwayland-pointer, xwayland-keyboard and so on.
  bool xwayland = false;
  int major = 2, minor = 0;
  if (XQueryExtension(display_.get(), "XInputExtension", &opcode, &event, &error) &&
      XIQueryVersion(display_.get(), &major, &minor) == Success) {
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display_.get(), XIAllDevices, &count);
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
