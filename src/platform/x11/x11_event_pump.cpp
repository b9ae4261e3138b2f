#include "platform/x11/x11_event_pump.h"

// Qt before Xlib: Xlib's macros (None, Bool, Status...) break Qt's headers.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <X11/Xlib.h>

X11EventPump::X11EventPump(Display* display) : display_(display) {}

X11EventPump::~X11EventPump() = default;

void X11EventPump::Select(unsigned long window, long mask) {
  long& selected = selected_[window];
  if ((selected | mask) == selected) return;
  selected |= mask;
  XSelectInput(display_, window, selected);
}

void X11EventPump::Start() {
  if (notifier_ || !QCoreApplication::instance()) return;
  notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, &context_, [this] { Run(); });
}

void X11EventPump::Defer(std::function<void()> step) {
  QTimer::singleShot(0, &context_, std::move(step));
}

void X11EventPump::Run() {
  if (running_) return;
  running_ = true;
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    for (const Handler& handler : handlers_) handler(event);
    // A window that is gone selects nothing more; its id may come back.
    if (event.type == DestroyNotify) selected_.erase(event.xdestroywindow.window);
  }
  for (const auto& step : after_) step();
  XFlush(display_);
  running_ = false;
  // What the steps brought in was read from the socket already, so the
  // socket's notifier would not tell of it.
  if (notifier_ && XEventsQueued(display_, QueuedAlready) > 0) Defer([this] { Run(); });
}
