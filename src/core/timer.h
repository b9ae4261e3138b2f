#pragma once
// The program's timer type: a periodic timer with Enabled, Interval, OnTimer
// and Tag whose countdown restarts only on a real change. It runs on a
// TimerService: Qt timers in the program, a manual clock in tests.

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>

class TimerService {
 public:
  using Callback = std::function<void()>;
  virtual ~TimerService() = default;
  // Starts a periodic countdown of intervalMs (> 0): onTick runs every
  // intervalMs from now until Stop. Returns an id > 0, or 0 when the service
  // has no timer left.
  virtual int Start(std::uint32_t intervalMs, Callback onTick) = 0;
  virtual void Stop(int id) = 0;
};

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
  void Update();
  void Tick();

  TimerService& service_;
  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  Handler handler_;
  std::int32_t tag_ = 0;
  int id_ = 0;
};

// Virtual time for tests: ticks are delivered in due order as time advances.
class ManualTimerService : public TimerService {
 public:
  int Start(std::uint32_t intervalMs, Callback onTick) override;
  void Stop(int id) override;

  // Moves virtual time forward by ms, running each tick that falls due, in
  // order of due time (ties in order of start).
  void Advance(std::uint64_t ms);
  std::uint64_t Now() const { return now_; }
  // When set, Start refuses as a system without free timers does.
  void SetRefuse(bool refuse) { refuse_ = refuse; }
  std::size_t ActiveCount() const { return timers_.size(); }

 private:
  struct Entry {
    std::uint64_t interval;
    std::uint64_t due;
    Callback onTick;
  };
  std::map<int, Entry> timers_;
  std::uint64_t now_ = 0;
  int nextId_ = 1;
  bool refuse_ = false;
};
