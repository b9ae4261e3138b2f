#pragma once
// What every window of the program is given: the window system, the
// operating system, the settings, the timers, the standard boxes and the way
// to end the message loop.

#include <functional>

#include "core/settings.h"
#include "core/timer.h"
#include "platform/os.h"
#include "platform/platform.h"
#include "ui/boxes.h"

struct AppContext {
  Platform& platform;
  OsServices& os;
  SettingsStore& settings;
  TimerService& timers;
  Boxes& boxes;
  // Application Terminate: posts a quit request to the loop; closes nothing.
  std::function<void()> terminate;
};
