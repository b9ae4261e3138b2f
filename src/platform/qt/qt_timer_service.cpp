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
QtTimerService::~QtTimerService() = default;

int QtTimerService::Start(std::uint32_t intervalMs, Callback onTick) {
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
      Run(tick);
      return;
    }
    raw->remaining -= std::min<std::uint64_t>(raw->remaining, raw->timer.interval());
    if (raw->remaining == 0) {
      raw->remaining = raw->interval;
      Callback tick = raw->onTick;
      Arm(*raw);
      Run(tick);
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

void QtTimerService::Run(const Callback& tick) noexcept {
  try {
    tick();
  } catch (const std::exception& error) {
    if (errorHandler_) errorHandler_(error);
  }
}

void QtTimerService::Arm(Countdown& countdown) {
  const auto chunk = static_cast<int>(std::min<std::uint64_t>(countdown.remaining, INT_MAX));
  countdown.timer.start(chunk);
}

void QtTimerService::Stop(int id) {
  auto it = countdowns_.find(id);
  if (it == countdowns_.end()) return;
  // Stopped from inside its own tick: delete later so the running slot's
  // object stays alive.
  it->second->timer.stop();
  auto owned = std::move(it->second);
  countdowns_.erase(it);
  Countdown* raw = owned.release();
  QTimer::singleShot(0, [raw] { delete raw; });
}
