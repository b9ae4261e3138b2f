#include "support/manual_timer_service.h"

#include <algorithm>
#include <limits>

int ManualTimerService::StartAt(std::uint32_t intervalMs, std::uint64_t firstDueMs,
                                TickCallback onTick) {
  if (refuse_) return 0;
  int id = nextId_++;
  timers_[id] = Entry{intervalMs, firstDueMs, std::move(onTick)};
  return id;
}

void ManualTimerService::Stop(int id) {
  timers_.erase(id);
}

void ManualTimerService::Advance(std::uint64_t ms) {
  const std::uint64_t target = now_ + ms;
  for (;;) {
    int nextId = 0;
    std::uint64_t nextDue = std::numeric_limits<std::uint64_t>::max();
    for (const auto& [id, entry] : timers_) {
      if (entry.due < nextDue) {  // map order breaks ties by start order
        nextDue = entry.due;
        nextId = id;
      }
    }
    if (nextId == 0 || nextDue > target) break;
    now_ = std::max(now_, nextDue);  // a late tick runs when the thread is free
    auto& entry = timers_.at(nextId);
    entry.due = NextDue(nextDue, static_cast<std::uint32_t>(entry.interval), now_);
    TickCallback onTick = entry.onTick;  // the tick may stop or restart this timer
    onTick(nextDue);
  }
  now_ = target;
}
