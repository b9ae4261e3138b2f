#pragma once
// Timers of the program's message loop on Linux's timer files (timerfd): each
// countdown a file armed for its due time on the monotonic clock, so a tick
// comes within the system's wake-up latency of it, not rounded to a
// millisecond, and a 100 ms repeat does not drift by the 5 % that Qt's coarse
// timers allow. The Qt event loop watches the files (QSocketNotifier). An
// error a tick raises goes to the service's error handler (TimerService).

#include <QObject>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/timer.h"

class TimerFdService : public TimerService {
 public:
  TimerFdService();
  ~TimerFdService() override;
  std::uint64_t Now() const override;
  int StartAt(std::uint32_t intervalMs, std::uint64_t firstDueMs, TickCallback onTick) override;
  void Stop(int id) override;

 private:
  struct Countdown;
  // False when the system refuses the time.
  bool Arm(Countdown& countdown);
  void Run(Countdown* countdown, const TickCallback& tick, std::uint64_t due) noexcept;
  std::unordered_map<int, std::unique_ptr<Countdown>> countdowns_;
  int nextId_ = 1;
  std::vector<Countdown*> ticking_;  // the countdowns whose tick is running
  std::vector<std::unique_ptr<Countdown>> retired_;
};
