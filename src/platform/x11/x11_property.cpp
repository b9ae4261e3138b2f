/*
 * Fetches one property in a single call and yields its items only when both the type and the
 * 32-bit format match.
 */
#include <X11/Xlib.h>

#include "platform/x11/x11_property.h"

LongProperty ReadLongProperty(Display* display, Window window, Atom property, Atom type) {
  LongProperty result;
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0, after = 0;
  XFreeGuard<unsigned char> data;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType,
                         &actualFormat, &count, &after, &data.data) != Success)
    return result;
  if (actualType != type || actualFormat != 32 || !data.data) return result;
  // Xlib hands 32-bit items over as longs.
  const auto* items = reinterpret_cast<const unsigned long*>(data.data);
  result.found = true;
  // An existing property without items is still found, with values empty, so callers test both.
  result.values.assign(items, items + count);
  return result;
}
