#include "platform/qt/qt_timer_service.h"

#include <QTimer>
#include <algorithm>
#include <climits>

// QTimer takes intervals up to INT_MAX ms. Longer ones (a negative setting
// read as unsigned) are counted down in chunks, so they neither fire at once
// nor wrap.
struct QtTimerService::Countdown {
  std::uint64_t interval;
  std::uint64_t remaining;
  Callback onTick;
  QTimer timer;
};

QtTimerService::QtTimerService() = default;
QtTimerService::~QtTimerService() = default;  // deletes retired countdowns too

int QtTimerService::Start(std::uint32_t intervalMs, Callback onTick) {
  if (ticking_.empty()) retired_.clear();
  const int id = nextId_++;
  auto countdown = std::make_unique<Countdown>();
  countdown->interval = intervalMs;
  countdown->remaining = intervalMs;
  countdown->onTick = std::move(onTick);
  countdown->timer.setTimerType(Qt::PreciseTimer);
  Countdown* raw = countdown.get();
  QObject::connect(&raw->timer, &QTimer::timeout, [this, raw] {
    if (raw->interval <= INT_MAX) {
      Callback tick = raw->onTick;  // the tick may stop this countdown
      Run(raw, tick);
      return;
    }
    raw->remaining -= std::min<std::uint64_t>(raw->remaining, raw->timer.interval());
    if (raw->remaining == 0) {
      raw->remaining = raw->interval;
      Callback tick = raw->onTick;
      Arm(*raw);
      Run(raw, tick);
    } else {
      Arm(*raw);
    }
  });
  countdowns_[id] = std::move(countdown);
  Arm(*raw);
  if (!raw->timer.isActive()) {
    countdowns_.erase(id);
    return 0;
  }
  return id;
}

void QtTimerService::Run(Countdown* countdown, const Callback& tick) noexcept {
  ticking_.push_back(countdown);
  try {
    tick();
  } catch (const std::exception& error) {
    if (errorHandler_) errorHandler_(error);
  }
  ticking_.pop_back();
}

void QtTimerService::Arm(Countdown& countdown) {
  const auto chunk = static_cast<int>(std::min<std::uint64_t>(countdown.remaining, INT_MAX));
  countdown.timer.start(chunk);
}

void QtTimerService::Stop(int id) {
  auto it = countdowns_.find(id);
  if (it == countdowns_.end()) return;
  it->second->timer.stop();
  std::unique_ptr<Countdown> owned = std::move(it->second);
  countdowns_.erase(it);
  // Stopped from inside its own tick (a tick handler may even run a nested
  // loop), its QTimer is still emitting: kept until no tick is running.
  if (std::find(ticking_.begin(), ticking_.end(), owned.get()) != ticking_.end())
    retired_.push_back(std::move(owned));
  if (ticking_.empty()) retired_.clear();
}
