/*
 * Every question here goes to the server when asked; nothing is kept between calls. The upward
 * walks climb by ParentOf, the downward one descends by ChildrenOf, and both know a client by its
 * WM_STATE. A failed query turns into None, an empty list, -1 or false.
 */
#include "platform/x11/x11_tree.h"

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/x11/x11_atoms.h"
#include "platform/x11/x11_property.h"

unsigned long WindowTree::ParentOf(unsigned long window) const {
  Window rootReturn = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) return None;
  if (children) XFree(children);
  return parent;
}

std::vector<unsigned long> WindowTree::ChildrenOf(unsigned long window) const {
  Window rootReturn = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) return {};
  // With no children Xlib gives a null pointer and count 0, an empty range.
  std::vector<unsigned long> result(children, children + count);
  if (children) XFree(children);
  return result;
}

// From a client in a frame, the first pass climbs to the frame and the second returns it.
unsigned long WindowTree::RootChildOf(unsigned long window) const {
  while (true) {
    const Window parent = ParentOf(window);
    if (parent == root_ || parent == None) return window;
    window = parent;
  }
}

unsigned long WindowTree::TopLevelOf(unsigned long start) const {
  Window window = start;
  while (true) {
    // Tested before the parent, so a framed client is returned itself and not its frame.
    if (HasWmState(window)) return window;
    const Window parent = ParentOf(window);
    if (parent == None) return 0;
    if (parent == root_) return window;
    window = parent;
  }
}

unsigned long WindowTree::ClientOf(unsigned long rootChild) const {
  // Breadth first: a frame holds the client a level or two down.
  std::vector<unsigned long> level{rootChild};
  // Looks at rootChild and at most three levels below it, which bounds the round trips on a deep
  // tree.
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    std::vector<unsigned long> next;
    for (unsigned long window : level) {
      if (HasWmState(window)) return window;
      const std::vector<unsigned long> children = ChildrenOf(window);
      next.insert(next.end(), children.begin(), children.end());
    }
    level = std::move(next);
  }
  return rootChild;
}

bool WindowTree::HasWmState(unsigned long window) const {
  return ReadLongProperty(display_, window, atoms_.wmState, atoms_.wmState).found;
}

long WindowTree::WmStateOf(unsigned long window) const {
  LongProperty state = ReadLongProperty(display_, window, atoms_.wmState, atoms_.wmState);
  return state.values.empty() ? -1 : static_cast<long>(state.values[0]);
}

bool WindowTree::IsMapped(unsigned long window) const {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return false;
  // IsUnviewable, a mapped window under an unmapped ancestor, counts as mapped too.
  return attributes.map_state != IsUnmapped;
}

bool WindowTree::IsOwnWindow(unsigned long client) const {
  LongProperty pid = ReadLongProperty(display_, client, atoms_.netWmPid, XA_CARDINAL);
  return pid.found && !pid.values.empty() && pid.values[0] == static_cast<unsigned long>(getpid());
}
