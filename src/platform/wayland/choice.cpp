/*
 * Picks how keys are sent, merges two reports of the foreground window into one, and holds a key
 * until a requested activation shows. The first two are plain functions of their arguments;
 * HandBack keeps state, with Request setting the pending window and the deadline that BeforeKey
 * then waits on through the port.
 */
#include "platform/wayland/choice.h"

#include <algorithm>

namespace {

const WaylandGlobal* Find(const std::vector<WaylandGlobal>& globals, const std::string& name) {
  auto it = std::find_if(globals.begin(), globals.end(),
                         [&](const WaylandGlobal& g) { return g.interface == name; });
  return it == globals.end() ? nullptr : &*it;
}

bool Titled(const OwnWindow& window, const std::string& title) {
  return !window.title.empty() && window.title == title;
}

}  // namespace

WaylandChoice ChooseWaylandKeys(const std::vector<WaylandGlobal>& globals) {
  WaylandChoice choice;
  choice.kwin = std::any_of(globals.begin(), globals.end(), [](const WaylandGlobal& g) {
    return g.interface.rfind("org_kde_kwin_", 0) == 0 ||
           g.interface.rfind("org_kde_plasma_", 0) == 0;
  });
  if (Find(globals, "wl_seat") && Find(globals, "zwp_virtual_keyboard_manager_v1") &&
      Find(globals, "zwlr_foreign_toplevel_manager_v1")) {
    choice.keys = WaylandKeys::VirtualKeyboard;
    return choice;
  }
  // Fake input sends its keys through the compositor's own seat.
  const WaylandGlobal* fake = Find(globals, "org_kde_kwin_fake_input");
  // Version 3 leaves keys at None, while kwin is still true.
  if (fake && fake->version >= 4) choice.keys = WaylandKeys::FakeInput;
  return choice;
}

bool NamesOwnWindow(const std::string& title, const std::vector<OwnWindow>& own) {
  return std::any_of(own.begin(), own.end(),
                     [&](const OwnWindow& window) { return Titled(window, title); });
}

WindowHandle JoinForeground(WindowHandle activated, const std::string& activatedTitle,
                            WindowHandle xActive, const std::vector<OwnWindow>& own) {
  if (activated == 0) return xActive;
  WindowHandle match = 0;
  for (const OwnWindow& window : own) {
    if (!Titled(window, activatedTitle)) continue;
    // With own windows 5 and 9 of the same title, xActive 9 gives 9; xActive 3 fits neither, so
    // the first, 5, stays.
    if (match == 0 || window.x == xActive) match = window.x;  // two alike: the X server decides
  }
  return match != 0 ? match : activated;
}

bool HandBack::Request(WindowHandle window) {
  if (!port_.Activate(window)) return false;
  pending_ = window;
  deadline_ = port_.Now() + bound_;
  return true;
}

HandBack::Outcome HandBack::BeforeKey() {
  while (pending_ != 0) {
    // Tested before the deadline, so an activation that has already arrived counts even when the
    // time is up.
    if (port_.Settled() && port_.Activated() == pending_) {
      pending_ = 0;
      break;
    }
    if (port_.Now() >= deadline_) {
      // Cleared on failure too, so the next key does not wait again for the same request.
      pending_ = 0;
      return Outcome::TimedOut;
    }
    if (!port_.Dispatch(deadline_)) {
      pending_ = 0;
      return Outcome::Lost;
    }
  }
  return Outcome::Ready;
}
