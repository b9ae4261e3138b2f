#pragma once
// What the user is told about where the keys go: at start, and again each
// time the backend's answer changes (a desktop that refuses or ends the
// route to every program once asked). Each state is said once; a state the
// desktop can be asked again from is a question whose Yes asks
// (Platform::AskForKeys). One box at a time: a change while a box is open is
// said once it closes.

#include "platform/platform.h"

class Boxes;

class InjectionNotices {
 public:
  InjectionNotices(Platform& platform, Boxes& boxes) : platform_(platform), boxes_(boxes) {}

  // Says the backend's current answer, unless it was said last or a box of
  // this class is open.
  void Say();

 private:
  Platform& platform_;
  Boxes& boxes_;
  InjectionStatus said_;
  bool saying_ = false;
};
