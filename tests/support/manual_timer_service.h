#pragma once
// Virtual time for tests: ticks are delivered in due order as time advances.

#include <cstddef>
#include <cstdint>
#include <map>

#include "core/timer.h"

class ManualTimerService : public TimerService {
 public:
  std::uint64_t Now() const override { return now_; }
  int StartAt(std::uint32_t intervalMs, std::uint64_t firstDueMs, TickCallback onTick) override;
  void Stop(int id) override;

  // Moves virtual time forward by ms, running each tick that falls due, in
  // order of due time (ties in order of start).
  void Advance(std::uint64_t ms);
  // Moves virtual time forward by ms with the thread busy: no tick runs
  // until the next Advance, which delivers the late ones as the service says.
  void Stall(std::uint64_t ms) { now_ += ms; }
  // When set, Start refuses as a system without free timers does.
  void SetRefuse(bool refuse) { refuse_ = refuse; }
  std::size_t ActiveCount() const { return timers_.size(); }

 private:
  struct Entry {
    std::uint64_t interval;
    std::uint64_t due;
    TickCallback onTick;
  };
  std::map<int, Entry> timers_;
  std::uint64_t now_ = 0;
  int nextId_ = 1;
  bool refuse_ = false;
};
