#include "platform/x11/x11_skip_taskbar.h"

#include "platform/x11/x11_event_pump.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/x11/x11_atoms.h"
#include "platform/x11/x11_property.h"
#include "platform/x11/x11_tree.h"
#include "platform/x11/x11_window_manager.h"

SkipTaskbar::SkipTaskbar(Display* display, const X11Atoms& atoms, const WindowTree& tree,
                         WindowManagerLink& manager, X11EventPump& pump)
    : display_(display), atoms_(atoms), tree_(tree), manager_(manager), pump_(pump) {
  pump_.Subscribe([this](const XEvent& event) { Handle(event); });
}

void SkipTaskbar::Add(unsigned long window) {
  windows_.insert(window);
  pump_.Select(window, StructureNotifyMask | PropertyChangeMask);
  Request(window);
}

void SkipTaskbar::Request(unsigned long window) {
  if (tree_.IsMapped(window)) {
    pump_.Run();  // a window manager that came or went since
    if (manager_.Ewmh()) {
      manager_.Send(
          window, atoms_.netWmState,
          {kNetWmStateAdd, static_cast<long>(atoms_.netWmStateSkipTaskbar), 0, kSourcePager, 0});
      return;
    }
  }
  // Unmapped, or nobody to ask: the state lies in the property itself, where
  // a window manager reads it when it takes the window on.
  LongProperty state = ReadLongProperty(display_, window, atoms_.netWmState, XA_ATOM);
  if (state.found && Contains(state.values, atoms_.netWmStateSkipTaskbar)) return;
  // Appended even when the property seemed absent: the toolkit may have
  // written its own state in the meantime, which a replace would erase (an
  // append to an absent property creates it).
  long skip = static_cast<long>(atoms_.netWmStateSkipTaskbar);
  XChangeProperty(display_, window, atoms_.netWmState, XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<unsigned char*>(&skip), 1);
}

void SkipTaskbar::Handle(const XEvent& event) {
  const Window window = event.xany.window;
  if (!windows_.count(window)) return;
  switch (event.type) {
    case DestroyNotify:
      windows_.erase(window);
      break;
    case MapNotify:
      Request(window);
      break;
    case UnmapNotify:
      if (!tree_.IsMapped(window)) Request(window);
      break;
    case PropertyNotify:
      // Only while unmapped: a mapped window's state belongs to the window
      // manager, and asking it again at each change could go on forever.
      if (event.xproperty.atom == atoms_.netWmState && !tree_.IsMapped(window)) Request(window);
      break;
    default:
      break;
  }
}
