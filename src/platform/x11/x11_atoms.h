#pragma once
// The atoms the X11 backend's parts use, interned once on the backend's
// connection.

typedef struct _XDisplay Display;

struct X11Atoms {
  explicit X11Atoms(Display* display);

  unsigned long netActiveWindow, netSupportingWmCheck, netSupported, netWmState,
      netWmStateSkipTaskbar, wmState, timeStamp, netWmMoveresize, wmTakeFocus, netWmStateAbove,
      netWmPid, netWmStateFullscreen, netWmStateHidden, netWmWindowType, netWmWindowTypeNormal,
      netWmWindowTypeUtility;
};
