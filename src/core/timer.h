#pragma once
// The program's timer type: a periodic timer with Enabled, Interval, OnTimer
// and Tag whose countdown restarts only on a real change. It runs on a
// TimerService: timer files watched by the event loop in the program
// (TimerFdService), a manual clock in tests.

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>

class TimerService {
 public:
  // Gets the due time of the tick it stands for.
  using TickCallback = std::function<void(std::uint64_t dueMs)>;
  using Callback = std::function<void()>;
  virtual ~TimerService() = default;
  // Milliseconds on the service's monotonic clock.
  virtual std::uint64_t Now() const = 0;
  // Starts a periodic countdown of intervalMs (> 0) whose ticks fall due at
  // firstDueMs, firstDueMs + intervalMs, ... until Stop. The schedule never
  // re-phases: a tick delivered late (the thread was busy) runs once, for the
  // earliest due time it missed, and the next one falls at the next due time
  // still ahead, so a stall costs the ticks it covered but never brings a
  // burst of them. Returns an id > 0, or 0 when the service has no timer left.
  virtual int StartAt(std::uint32_t intervalMs, std::uint64_t firstDueMs, TickCallback onTick) = 0;
  virtual void Stop(int id) = 0;
  // A countdown from now: the first tick one full interval later.
  int Start(std::uint32_t intervalMs, Callback onTick) {
    return StartAt(intervalMs, Now() + intervalMs,
                   [onTick = std::move(onTick)](std::uint64_t) { onTick(); });
  }
  // Where an error raised by a tick goes, for a service whose ticks come
  // from an event loop an error must not unwind through; the timer keeps
  // running.
  using ErrorHandler = std::function<void(const std::exception&)>;
  void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

 protected:
  // Runs the tick; an error it raises goes to the handler (dropped without one).
  void RunTick(const TickCallback& tick, std::uint64_t dueMs) noexcept;

 private:
  ErrorHandler errorHandler_;
};

// The next due time after a tick due at dueMs was delivered at nowMs: the
// first one of the schedule dueMs + k * intervalMs that lies after nowMs.
std::uint64_t NextDue(std::uint64_t dueMs, std::uint32_t intervalMs, std::uint64_t nowMs);

// Raised when a timer should start counting but the service refused it.
class TimerError : public std::runtime_error {
 public:
  TimerError() : std::runtime_error("Not enough timers available") {}
};

class Timer {
 public:
  using Handler = std::function<void(Timer& sender)>;

  // A new timer is enabled with an interval of 1000 ms and no handler, so it
  // does not count until a handler is attached.
  explicit Timer(TimerService& service);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return enabled_; }
  // Setting the present value does nothing (a counting timer keeps its phase).
  // Throws TimerError when the timer should count but no timer is available;
  // the new value is kept all the same.
  void SetEnabled(bool value);
  // Enables a stopped timer with its countdown counted from originMs on the
  // service's clock (a moment already past, such as the time of the input
  // event being handled), so the first tick falls at originMs + Interval. An
  // enabled timer is left alone, as with SetEnabled(true).
  void EnableFrom(std::uint64_t originMs);
  // While its handler runs: the time the tick was due.
  std::uint64_t DueMs() const { return dueMs_; }

  // Parks a timer whose ticks would do nothing for a while: Enabled, Interval
  // and the handler stay as they are, but no countdown runs, so the program
  // does not wake. Resume starts a full Interval from then; any real change
  // of the timer also ends the parking.
  void Park();
  void Resume();
  bool Parked() const { return parked_; }

  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t value);

  // Always restarts the countdown when the timer is then running.
  void SetOnTimer(Handler handler);

  std::int32_t Tag() const { return tag_; }
  void SetTag(std::int32_t value) { tag_ = value; }

  // Counting: enabled, a non-zero interval and a handler attached.
  bool Running() const { return enabled_ && interval_ != 0 && handler_ != nullptr; }
  // Whether a countdown is really going on (false after a refused start).
  bool Counting() const { return id_ != 0; }

 private:
  void Update() { Restart(service_.Now()); }
  void Restart(std::uint64_t originMs);
  void Tick(std::uint64_t dueMs);

  TimerService& service_;
  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  Handler handler_;
  std::int32_t tag_ = 0;
  int id_ = 0;
  std::uint64_t dueMs_ = 0;
  bool parked_ = false;
};
