#pragma once
// Keeps windows off the taskbar (_NET_WM_STATE_SKIP_TASKBAR). The toolkit
// rewrites _NET_WM_STATE from its own flags when it maps a window, and window
// managers erase it at a withdrawal, so each window is watched and the state
// added again whenever it is mapped anew.

#include <set>

typedef struct _XDisplay Display;
union _XEvent;
struct X11Atoms;
class X11EventPump;
class WindowManagerLink;
class WindowTree;

class SkipTaskbar {
 public:
  SkipTaskbar(Display* display, const X11Atoms& atoms, const WindowTree& tree,
              WindowManagerLink& manager, X11EventPump& pump);

  // In the property while the window is unmapped, through a _NET_WM_STATE
  // request when it is mapped under an EWMH manager.
  void Add(unsigned long window);
  bool Has(unsigned long window) const { return windows_.count(window) != 0; }

 private:
  void Handle(const _XEvent& event);
  void Request(unsigned long window);

  Display* display_;
  const X11Atoms& atoms_;
  const WindowTree& tree_;
  WindowManagerLink& manager_;
  X11EventPump& pump_;
  std::set<unsigned long> windows_;
};
