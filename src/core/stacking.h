#pragma once
// Decisions of the window-system backend about the pad's place in the stack
// and about the foreground window where no window manager keeps one. Plain
// rules on plain facts, so they are tested without a display.

#include <vector>

#include "core/window.h"

// How the pad is kept on top. Normally it is an ordinary managed window
// (taskbar button, Minimize, the manager's window menu all work) that asks to
// stay above. Window managers stack a focused full-screen window above every
// window that asks so, though: while another program's full-screen window is
// active the pad lies outside the manager (unmanaged) and stacks itself.
// Without an EWMH manager nobody keeps an above layer, and the managed pad
// raises itself whenever another window covers it. In a Wayland session the
// X server sees none of the compositor's own windows, full-screen ones
// included, so a pad on top lies outside the manager all the time there.
enum class PadRole { Managed, ManagedRaising, Unmanaged };

// What the role depends on.
struct PadFacts {
  bool stayOnTop = false;
  bool modalOpen = false;           // a modal window of the program is open
  bool ewmhManager = false;         // an EWMH window manager keeps an above layer
  bool activeIsOther = false;       // the active window belongs to another program
  bool activeFullScreen = false;    // it is in _NET_WM_STATE_FULLSCREEN
  bool activeCoversScreen = false;  // its frame covers the whole screen
  // A Wayland session: the compositor's native windows are no X windows, and
  // the X server names no active window while one of them is.
  bool nativeWindowsUnseen = false;
};

// The role for the facts. Not on top, or set aside while a modal window of
// the program is open (the modal window's manager then stacks it below that
// window, and other programs may cover it), the pad is an ordinary window;
// in a Wayland session it stays outside while a modal window is open, since
// a compositor may put a window that comes back to it anywhere (sway centres
// it) and the pad would jump at every dialog.
PadRole RoleFor(const PadFacts& facts);

// A window that lies above the pad in the stack and overlaps it.
struct CoveringWindow {
  bool popup = false;       // override-redirect: a menu, a tooltip, a drag image
  bool ownProgram = false;  // one of the program's own windows
};

// Whether a pad held on top raises itself over the windows that cover it:
// over any ordinary window of another program (a full-screen one included),
// never over a popup, which is short-lived and meant to be on top while it is
// open, nor over the program's own windows (its window menu, its dialogs).
bool ShouldRaisePad(bool heldOnTop, const std::vector<CoveringWindow>& above);

// The foreground window where no window manager names the active window:
// the top-level window that holds the input focus, or, while the focus
// follows the pointer (PointerRoot) or is nowhere, the last top-level window
// other than the pad that the pointer entered or that held the focus, which
// is the window the user worked in before reaching for the pad.
class FocusHistory {
 public:
  void SetPad(WindowHandle pad) { pad_ = pad; }
  // The pointer entered the top-level window (0: the root's background).
  void PointerEntered(WindowHandle window);
  // The top-level window that holds the focus, 0 when the focus is the
  // pointer's or nowhere. Remembered as well.
  WindowHandle Foreground(WindowHandle focused);

 private:
  WindowHandle pad_ = 0;
  WindowHandle last_ = 0;
};
