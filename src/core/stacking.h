#pragma once
// Decisions of the window-system backend about the pad's place in the stack
// and about the foreground window where no window manager keeps one. Plain
// rules on plain facts, so they are tested without a display.

#include <vector>

#include "core/window.h"

// How the pad is kept on top. Window managers stack a focused full-screen
// window above every window that asks to stay above, so a pad that is held on
// top lies outside the manager (unmanaged) and stacks itself.
enum class PadRole { Managed, Unmanaged };

// The role for the pad's state: on top and not set aside for a modal window
// of the program (then it is an ordinary managed window, which the modal
// window's manager stacks below it and other programs may cover).
inline PadRole RoleFor(bool stayOnTop, bool modalOpen) {
  return stayOnTop && !modalOpen ? PadRole::Unmanaged : PadRole::Managed;
}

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
