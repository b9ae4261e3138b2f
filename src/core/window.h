#pragma once
// Window handles and the two window-system services that the key path and
// the target tracking rest on.

#include <cstdint>

// An opaque top-level window identifier, compared for equality only.
// 0 is the empty handle (no window).
using WindowHandle = std::uint64_t;

// The foreground is a window the window system cannot name to the program: a
// native window of a Wayland session, seen from Xwayland, whose X server then
// names no active window. As a target it is the window the user works in, and
// no request activates anything for it, so keys go where the compositor's
// focus is rather than to an X window the user left.
constexpr WindowHandle kForegroundElsewhere = WindowHandle{1} << 61;

// A rectangle in screen pixels: a window's bounds, a screen's area.
struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;
};

enum class Direction { Left, Right };

// The keys the pad can send: the two arrows of each pair the user can choose.
enum class VirtualKey { Left, Right, Up, Down, PageUp, PageDown };

class ForegroundService {
 public:
  virtual ~ForegroundService() = default;
  // The window in the foreground, or 0 when there is none.
  virtual WindowHandle GetForegroundWindow() = 0;
  // Asks the window system to bring window to the foreground; refusals are
  // silent.
  virtual void SetForegroundWindow(WindowHandle window) = 0;
};

class KeyInjector {
 public:
  virtual ~KeyInjector() = default;
  // One key stroke to the window in the foreground. False when the key could
  // not be sent (the caller has nothing to undo: nothing went out).
  virtual bool InjectKey(VirtualKey key) = 0;
};
