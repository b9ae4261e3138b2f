/*
 * The constructor installs Handle as Xlib's error handler and the destructor takes it out; Handle
 * gets no context from Xlib, so it finds the trap through active_.
 */
#include "platform/x11/x11_error_trap.h"

#include <stdexcept>

#include "platform/log.h"

#include <X11/Xlib.h>

struct X11ErrorTrapHandler {
  static int Handle(Display* display, XErrorEvent* event) {
    const X11ErrorTrap* trap = X11ErrorTrap::active_;
    if (trap && display == trap->display_) {
      qCDebug(lcX11, "X error swallowed: code %d, request %d.%d, resource 0x%lx", event->error_code,
              event->request_code, event->minor_code, event->resourceid);
      return 0;
    }
    const auto previous = trap ? reinterpret_cast<XErrorHandler>(trap->previous_) : nullptr;
    return previous ? previous(display, event) : 0;
  }
};

X11ErrorTrap* X11ErrorTrap::active_ = nullptr;

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display) {
  // Thrown before anything is changed: no destructor runs for this object, and the first trap
  // stays in force.
  if (active_) throw std::logic_error("a second X error trap while one is installed");
  active_ = this;
  previous_ = reinterpret_cast<void (*)()>(XSetErrorHandler(&X11ErrorTrapHandler::Handle));
}

X11ErrorTrap::~X11ErrorTrap() {
  const XErrorHandler current = XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
  // Xlib tells the current handler only by replacing it, so a later one is put back here.
  if (current != &X11ErrorTrapHandler::Handle) XSetErrorHandler(current);
  active_ = nullptr;
}
