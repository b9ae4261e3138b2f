#pragma once
// The walks of the X window tree the backend's parts share: from a window up
// to its top-level client or the root's child that holds it, down from a
// window manager's frame to its client, and what a window is (mapped, its
// WM_STATE, the program's own). Each walk asks the server; a window that has
// gone answers as absent, never as an error.

#include <vector>

typedef struct _XDisplay Display;
struct X11Atoms;

class WindowTree {
 public:
  WindowTree(Display* display, unsigned long root, const X11Atoms& atoms)
      : display_(display), root_(root), atoms_(atoms) {}

  unsigned long Root() const { return root_; }
  // The window's parent; 0 for the root, or when the window is gone.
  unsigned long ParentOf(unsigned long window) const;
  // The window's children, bottom to top of the stack.
  std::vector<unsigned long> ChildrenOf(unsigned long window) const;
  // The child of the root that holds the window (itself when it is one).
  unsigned long RootChildOf(unsigned long window) const;
  // The top-level client window that holds the window: the nearest one on the
  // way up that carries WM_STATE, or the child of the root; 0 when gone.
  unsigned long TopLevelOf(unsigned long window) const;
  // The client window in a root child (a manager's frame holds it a level or
  // two down); the child itself when it holds none.
  unsigned long ClientOf(unsigned long rootChild) const;
  bool HasWmState(unsigned long window) const;
  // The state WM_STATE holds (NormalState, IconicState...), -1 while no
  // manager has taken the window on.
  long WmStateOf(unsigned long window) const;
  bool IsMapped(unsigned long window) const;
  // Made by this process (Qt names the process on every window it creates).
  bool IsOwnWindow(unsigned long client) const;

 private:
  Display* display_;
  unsigned long root_;
  const X11Atoms& atoms_;
};
