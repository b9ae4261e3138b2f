#include "core/timer.h"

#include <algorithm>
#include <limits>

std::uint64_t NextDue(std::uint64_t dueMs, std::uint32_t intervalMs, std::uint64_t nowMs) {
  if (intervalMs == 0) return std::numeric_limits<std::uint64_t>::max();  // never again
  if (nowMs < dueMs + intervalMs) return dueMs + intervalMs;
  return dueMs + (static_cast<std::uint64_t>(intervalMs) * ((nowMs - dueMs) / intervalMs + 1));
}

Timer::Timer(TimerService& service) : service_(service) {}

Timer::~Timer() {
  if (id_ != 0) service_.Stop(id_);
}

void Timer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Update();
}

void Timer::EnableFrom(std::uint64_t originMs) {
  if (enabled_) return;
  enabled_ = true;
  Restart(std::min(originMs, service_.Now()));
}

void Timer::SetInterval(std::uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  Update();
}

void Timer::SetOnTimer(Handler handler) {
  handler_ = std::move(handler);
  Update();
}

void Timer::Park() {
  if (id_ != 0) {
    service_.Stop(id_);
    id_ = 0;
  }
  parked_ = true;
}

void Timer::Resume() {
  if (parked_) Update();
}

void Timer::Restart(std::uint64_t originMs) {
  parked_ = false;
  if (id_ != 0) {
    service_.Stop(id_);
    id_ = 0;
  }
  if (!Running()) return;
  id_ = service_.StartAt(interval_, originMs + interval_, [this](std::uint64_t due) { Tick(due); });
  if (id_ == 0) throw TimerError();
}

void TimerService::RunTick(const TickCallback& tick, std::uint64_t dueMs) noexcept {
  try {
    tick(dueMs);
  } catch (const std::exception& error) {
    if (errorHandler_) errorHandler_(error);
  }
}

void Timer::Tick(std::uint64_t dueMs) {
  dueMs_ = dueMs;
  // Copy: the handler may replace itself while it runs.
  Handler handler = handler_;
  if (handler) handler(*this);
}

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
