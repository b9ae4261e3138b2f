/*
 * Turns a timer's settings into at most one countdown on a shared service. A real change of the
 * enabled state, the interval or the handler ends in Restart, which stops the old countdown before
 * it asks for another. Ticks come back through Tick, which notes the due time for the handler to
 * read.
 */
#include "core/timer.h"

#include <algorithm>
#include <limits>

std::uint64_t NextDue(std::uint64_t dueMs, std::uint32_t intervalMs, std::uint64_t nowMs) {
  if (intervalMs == 0) return std::numeric_limits<std::uint64_t>::max();  // never again
  // Also covers nowMs before dueMs, where the unsigned subtraction below would wrap.
  if (nowMs < dueMs + intervalMs) return dueMs + intervalMs;
  // Due 1000, interval 100, now 1250: 250 / 100 + 1 = 3, so 1300; now 1200 gives 1300 too.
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
  // An origin in the future counts as now.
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
