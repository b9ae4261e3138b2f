#include "core/timer.h"

#include <limits>

Timer::Timer(TimerService& service) : service_(service) {}

Timer::~Timer() {
  if (id_ != 0) service_.Stop(id_);
}

void Timer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Update();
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

void Timer::Update() {
  if (id_ != 0) {
    service_.Stop(id_);
    id_ = 0;
  }
  if (!Running()) return;
  id_ = service_.Start(interval_, [this] { Tick(); });
  if (id_ == 0) throw TimerError();
}

void Timer::Tick() {
  // Copy: the handler may replace itself while it runs.
  Handler handler = handler_;
  if (handler) handler(*this);
}

int ManualTimerService::Start(std::uint32_t intervalMs, Callback onTick) {
  if (refuse_) return 0;
  int id = nextId_++;
  timers_[id] = Entry{intervalMs, now_ + intervalMs, std::move(onTick)};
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
    now_ = nextDue;
    auto& entry = timers_.at(nextId);
    entry.due += entry.interval;
    Callback onTick = entry.onTick;  // the tick may stop or restart this timer
    onTick();
  }
  now_ = target;
}
