/*
 * Resolves a fixed table of atom names against the given display when the object is constructed
 * and stores each result in the member paired with its name.
 */
#include "platform/x11/x11_atoms.h"

#include <X11/Xlib.h>

X11Atoms::X11Atoms(Display* display) {
  struct Name {
    const char* name;
    unsigned long X11Atoms::*atom;
  };
  // A new atom needs only a row here: the count, both arrays and the copy loop follow from the
  // table's size.
  static constexpr Name kNames[] = {
      {"_NET_ACTIVE_WINDOW", &X11Atoms::netActiveWindow},
      {"_NET_SUPPORTING_WM_CHECK", &X11Atoms::netSupportingWmCheck},
      {"_NET_SUPPORTED", &X11Atoms::netSupported},
      {"_NET_WM_STATE", &X11Atoms::netWmState},
      {"_NET_WM_STATE_SKIP_TASKBAR", &X11Atoms::netWmStateSkipTaskbar},
      {"WM_STATE", &X11Atoms::wmState},
      {"_STRZALIK_TIME", &X11Atoms::timeStamp},
      {"_NET_WM_MOVERESIZE", &X11Atoms::netWmMoveresize},
      {"WM_TAKE_FOCUS", &X11Atoms::wmTakeFocus},
      {"_NET_WM_STATE_ABOVE", &X11Atoms::netWmStateAbove},
      {"_NET_WM_PID", &X11Atoms::netWmPid},
      {"_NET_WM_STATE_FULLSCREEN", &X11Atoms::netWmStateFullscreen},
      {"_NET_WM_STATE_HIDDEN", &X11Atoms::netWmStateHidden},
      {"_NET_WM_WINDOW_TYPE", &X11Atoms::netWmWindowType},
      {"_NET_WM_WINDOW_TYPE_NORMAL", &X11Atoms::netWmWindowTypeNormal},
      {"_NET_WM_WINDOW_TYPE_UTILITY", &X11Atoms::netWmWindowTypeUtility},
  };
  constexpr int count = sizeof(kNames) / sizeof(kNames[0]);
  // Xlib's parameter is a non-const char**, hence the cast; the names are only read.
  char* names[count];
  for (int i = 0; i < count; ++i) names[i] = const_cast<char*>(kNames[i].name);
  Atom atoms[count];
  // One round trip for all of them.
  XInternAtoms(display, names, count, False, atoms);
  // Replies come in request order, so atoms[0] lands in netActiveWindow, the first row's member.
  for (int i = 0; i < count; ++i) this->*kNames[i].atom = atoms[i];
}
