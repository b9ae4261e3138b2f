#include "platform/qt/qt_timer_service.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>

namespace {

std::chrono::steady_clock::duration SinceEpoch() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace

// Each countdown is a single-shot QTimer armed for its next due time on the
// monotonic clock, so late ticks never shift the later ones (Qt's periodic
// timers restart their period from a late tick). Waits beyond QTimer's
// INT_MAX ms (a negative setting read as unsigned) are armed in chunks.
struct QtTimerService::Countdown {
  std::uint32_t interval;
  std::uint64_t due;
  TickCallback onTick;
  QTimer timer;
};

QtTimerService::QtTimerService() = default;
QtTimerService::~QtTimerService() = default;  // deletes retired countdowns too

std::uint64_t QtTimerService::Now() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(SinceEpoch()).count();
}

int QtTimerService::StartAt(std::uint32_t intervalMs, std::uint64_t firstDueMs,
                            TickCallback onTick) {
  if (ticking_.empty()) retired_.clear();
  const int id = nextId_++;
  auto countdown = std::make_unique<Countdown>();
  countdown->interval = intervalMs;
  countdown->due = firstDueMs;
  countdown->onTick = std::move(onTick);
  countdown->timer.setTimerType(Qt::PreciseTimer);
  countdown->timer.setSingleShot(true);
  Countdown* raw = countdown.get();
  QObject::connect(&raw->timer, &QTimer::timeout, [this, raw] {
    // Due within half a millisecond counts as due: arming rounds to whole ms.
    const auto now = SinceEpoch() + std::chrono::microseconds(500);
    const std::uint64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    if (nowMs < raw->due) {
      Arm(*raw);
      return;
    }
    const std::uint64_t due = raw->due;
    raw->due = NextDue(due, raw->interval, nowMs);
    Arm(*raw);
    TickCallback tick = raw->onTick;  // the tick may stop this countdown
    Run(raw, tick, due);
  });
  countdowns_[id] = std::move(countdown);
  Arm(*raw);
  if (!raw->timer.isActive()) {
    countdowns_.erase(id);
    return 0;
  }
  return id;
}

void QtTimerService::Run(Countdown* countdown, const TickCallback& tick,
                         std::uint64_t due) noexcept {
  ticking_.push_back(countdown);
  try {
    tick(due);
  } catch (const std::exception& error) {
    if (errorHandler_) errorHandler_(error);
  }
  ticking_.pop_back();
}

void QtTimerService::Arm(Countdown& countdown) {
  using namespace std::chrono;
  // Rounded to the nearest ms, so a tick is at most half a ms early or late.
  const auto left = milliseconds(countdown.due) - SinceEpoch() + microseconds(500);
  const auto ms = std::max<std::int64_t>(0, duration_cast<milliseconds>(left).count());
  countdown.timer.start(static_cast<int>(std::min<std::int64_t>(ms, INT_MAX)));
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
