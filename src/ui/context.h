#pragma once
// What every window of the program is given: the window system, the timers,
// the standard boxes and the way to end the message loop.

#include <functional>

#include "core/timer.h"
#include "platform/platform.h"
#include "ui/boxes.h"

struct AppContext {
  Platform& platform;
  TimerService& timers;
  Boxes& boxes;
  // Application Terminate: posts a quit request to the loop; closes nothing.
  std::function<void()> terminate;
};
