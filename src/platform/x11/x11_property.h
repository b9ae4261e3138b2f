#pragma once
// Small helpers over Xlib's property calls, shared by the X11 backend's parts.
// Include after Xlib.

#include <vector>

// Frees what Xlib returned when it goes out of scope.
template <typename T>
struct XFreeGuard {
  T* data = nullptr;
  ~XFreeGuard() {
    if (data) XFree(data);
  }
};

// A property of 32-bit items (windows, atoms); found is false when it is
// missing or of another type or format.
struct LongProperty {
  bool found = false;
  std::vector<unsigned long> values;
};

LongProperty ReadLongProperty(Display* display, Window window, Atom property, Atom type);

inline bool Contains(const std::vector<unsigned long>& values, unsigned long value) {
  for (unsigned long v : values)
    if (v == value) return true;
  return false;
}
