/*
 * Keeps two answers, whether an EWMH manager runs and which window it names active, and drops them
 * when an event from the pump makes them stale. The next Ewmh, Active or Refresh call then reads
 * anew. Check and ReadActive select for the end of the windows they find, so that Handle hears of
 * it. An answer is as fresh as the last events the pump handed on.
 */
#include "platform/x11/x11_window_manager.h"

#include "platform/log.h"
#include "platform/x11/x11_event_pump.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/x11/x11_atoms.h"
#include "platform/x11/x11_property.h"

WindowManagerLink::WindowManagerLink(Display* display, unsigned long root, const X11Atoms& atoms,
                                     X11EventPump& pump)
    : display_(display), root_(root), atoms_(atoms), pump_(pump) {
  pump_.Select(root_, PropertyChangeMask);
  pump_.Subscribe([this](const XEvent& event) { Handle(event); });
}

bool WindowManagerLink::Announces(const XEvent& event) const {
  const Window window = event.xany.window;
  // The None test keeps the empty checkWindow_ from matching while no manager is known.
  return (window == root_ && event.type == PropertyNotify &&
          (event.xproperty.atom == atoms_.netSupportingWmCheck ||
           event.xproperty.atom == atoms_.netSupported)) ||
         (window == checkWindow_ && window != None && event.type == DestroyNotify);
}

// A manager change drops both answers, a new active window just the second. When the active window
// is destroyed, active_ becomes 0 but activeKnown_ stays as it is, so a known answer is not
// replaced by the leftover name.
void WindowManagerLink::Handle(const XEvent& event) {
  const bool rootProperty = event.xany.window == root_ && event.type == PropertyNotify;
  const bool managerChanged = Announces(event);
  if (managerChanged) known_ = false;
  if (managerChanged || (rootProperty && event.xproperty.atom == atoms_.netActiveWindow))
    activeKnown_ = false;
  // Some managers (openbox) leave the property naming a client that was
  // killed.
  if (event.type == DestroyNotify && event.xdestroywindow.window == active_ && active_ != 0)
    active_ = 0;
}

bool WindowManagerLink::Ewmh() {
  if (!known_) {
    ewmh_ = Check();
    known_ = true;
    qCInfo(lcX11, "foreground through %s",
           ewmh_ ? "the window manager (_NET_ACTIVE_WINDOW)" : "the input focus (no EWMH manager)");
  }
  return ewmh_;
}

bool WindowManagerLink::Check() {
  // A window manager announces itself by a check window that names itself;
  // a check window left behind by one that has ended no longer exists.
  checkWindow_ = None;
  LongProperty check = ReadLongProperty(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW);
  if (!check.found || check.values.empty() || check.values[0] == None) return false;
  // Its end destroys the check window, even when it leaves the root's
  // properties behind.
  pump_.Select(check.values[0], StructureNotifyMask);
  // Read after the selection: a window already gone fails here, one that goes later sends its
  // DestroyNotify.
  LongProperty self =
      ReadLongProperty(display_, check.values[0], atoms_.netSupportingWmCheck, XA_WINDOW);
  if (!self.found || self.values.empty() || self.values[0] != check.values[0]) return false;
  checkWindow_ = check.values[0];
  // A manager that does not list _NET_ACTIVE_WINDOW counts as none, yet checkWindow_ stays set, so
  // its end is still noticed.
  return Supports(atoms_.netActiveWindow);
}

bool WindowManagerLink::Supports(unsigned long atom) {
  LongProperty supported = ReadLongProperty(display_, root_, atoms_.netSupported, XA_ATOM);
  return supported.found && Contains(supported.values, atom);
}

unsigned long WindowManagerLink::Active() {
  if (!activeKnown_) ReadActive();
  return active_;
}

void WindowManagerLink::Refresh() {
  // Acts only once Ewmh() has found a manager; it never starts that check itself.
  if (!activeKnown_ && known_ && ewmh_) ReadActive();
}

void WindowManagerLink::ReadActive() {
  // Set first, so that the early returns below keep 0 as a known answer instead of asking again at
  // each call.
  activeKnown_ = true;
  active_ = 0;
  LongProperty active = ReadLongProperty(display_, root_, atoms_.netActiveWindow, XA_WINDOW);
  if (!active.found || active.values.empty() || active.values[0] == None) return;
  XWindowAttributes attributes;
  // Asks only whether the window still exists; the attributes go unused.
  if (!XGetWindowAttributes(display_, active.values[0], &attributes)) return;
  // Its end comes as a DestroyNotify.
  pump_.Select(active.values[0], StructureNotifyMask);
  active_ = active.values[0];
}

void WindowManagerLink::Send(unsigned long window, unsigned long type, std::array<long, 5> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  // Sent to the root with the substructure masks, where a window manager listens. Xlib only queues
  // it; it leaves with the next flush or round trip.
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}
