#include "platform/posix/timerfd_service.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

std::uint64_t NowMs() {
  // steady_clock is CLOCK_MONOTONIC, the clock the timer files count on.
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Each countdown is a timer file (timerfd) armed for its next due time on the
// monotonic clock, to the microsecond: Qt's own timers count whole
// milliseconds and, on the glib event loop, wake up to one late. The loop
// watches the file, so a tick is a wake-up like any input. Late ticks never
// shift the later ones: each is armed for an absolute due time.
struct TimerFdService::Countdown {
  ~Countdown() {
    notifier.reset();
    if (fd >= 0) close(fd);
  }
  std::uint32_t interval = 0;
  std::uint64_t due = 0;
  TickCallback onTick;
  int fd = -1;
  std::unique_ptr<QSocketNotifier> notifier;
};

TimerFdService::TimerFdService() = default;
TimerFdService::~TimerFdService() = default;  // deletes retired countdowns too

std::uint64_t TimerFdService::Now() const {
  return NowMs();
}

int TimerFdService::StartAt(std::uint32_t intervalMs, std::uint64_t firstDueMs,
                            TickCallback onTick) {
  if (ticking_.empty()) retired_.clear();
  auto countdown = std::make_unique<Countdown>();
  countdown->fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (countdown->fd < 0) return 0;
  countdown->interval = intervalMs;
  countdown->due = firstDueMs;
  countdown->onTick = std::move(onTick);
  countdown->notifier = std::make_unique<QSocketNotifier>(countdown->fd, QSocketNotifier::Read);
  Countdown* raw = countdown.get();
  QObject::connect(raw->notifier.get(), &QSocketNotifier::activated, [this, raw] {
    std::uint64_t expirations = 0;
    if (read(raw->fd, &expirations, sizeof expirations) != sizeof expirations) return;
    const std::uint64_t nowMs = NowMs();
    if (nowMs < raw->due) {  // armed again meanwhile for a later time
      Arm(*raw);
      return;
    }
    const std::uint64_t due = raw->due;
    raw->due = NextDue(due, raw->interval, nowMs);
    Arm(*raw);
    TickCallback tick = raw->onTick;  // the tick may stop this countdown
    Run(raw, tick, due);
  });
  if (!Arm(*raw)) return 0;
  const int id = nextId_++;
  countdowns_[id] = std::move(countdown);
  return id;
}

void TimerFdService::Run(Countdown* countdown, const TickCallback& tick,
                         std::uint64_t due) noexcept {
  ticking_.push_back(countdown);
  RunTick(tick, due);
  ticking_.pop_back();
}

bool TimerFdService::Arm(Countdown& countdown) {
  // An absolute time of zero would disarm the file; a due time at or before
  // now expires at once.
  const std::uint64_t due = std::max<std::uint64_t>(countdown.due, 1);
  itimerspec expiry{};
  expiry.it_value.tv_sec = static_cast<time_t>(due / 1000);
  expiry.it_value.tv_nsec = static_cast<long>(due % 1000) * 1000000;
  return timerfd_settime(countdown.fd, TFD_TIMER_ABSTIME, &expiry, nullptr) == 0;
}

void TimerFdService::Stop(int id) {
  auto it = countdowns_.find(id);
  if (it == countdowns_.end()) return;
  std::unique_ptr<Countdown> owned = std::move(it->second);
  countdowns_.erase(it);
  const itimerspec disarmed{};
  timerfd_settime(owned->fd, 0, &disarmed, nullptr);
  owned->notifier->setEnabled(false);
  // Stopped from inside its own tick (a tick handler may even run a nested
  // loop), its notifier is still emitting: kept until no tick is running.
  if (std::find(ticking_.begin(), ticking_.end(), owned.get()) != ticking_.end())
    retired_.push_back(std::move(owned));
  if (ticking_.empty()) retired_.clear();
}
