#pragma once
// Presses and releases of the two arrow buttons turned into arrow keys, with
// the key repeated while a button is held when auto-repeat is on.

#include <memory>

#include "core/key_pair.h"
#include "core/timer.h"
#include "core/window.h"

// AutomatycznaRepetycja, IleCzekac and SzybkoscPowtorzen as the keys use them.
struct RepeatSettings {
  bool on = false;
  std::uint32_t delayMs = 0;
  std::uint32_t rateMs = 0;
};

class ArrowKeys {
 public:
  // Creates DelayTimer and RepeatTimer with the delay and the rate, both
  // stopped.
  ArrowKeys(TimerService& timers, KeyInjector& keys, RepeatSettings repeat);

  // New settings take effect from the next press; the intervals at once.
  void SetRepeat(RepeatSettings repeat);
  // The keys the arrows send (Left/Right until set), from the next key on.
  void SetKeys(KeyPair pair) { pair_ = pair; }

  // wLewoMouseDown / wPrawoMouseDown: arms the delay; injects nothing. The
  // delay counts from pressMs, the press's own time on the timer service's
  // clock, so the time the press took to reach the pad does not shift the
  // keys: they fall at D + kR from the press.
  void MouseDown(Direction direction, std::uint64_t pressMs);
  void MouseDown(Direction direction) { MouseDown(direction, timers_.Now()); }
  // wLewoMouseUp / wPrawoMouseUp: stops the repeat and injects one key of
  // the button that received the release.
  void MouseUp(Direction direction);
  // Tick of DelayTimer: the repeat starts, counted from the tick's due time
  // (its phase is never disturbed by later ticks, since enabling an enabled
  // timer changes nothing).
  void Repetycja(Timer& sender);
  // Tick of RepeatTimer: one key of the last press's direction.
  void Powtorz(Timer& sender);

  Timer& DelayTimer() { return *delayTimer_; }
  Timer& RepeatTimer() { return *repeatTimer_; }

 private:
  TimerService& timers_;
  KeyInjector& keys_;
  bool repeat_;
  KeyPair pair_ = KeyPair::LeftRight;
  std::unique_ptr<Timer> delayTimer_;
  std::unique_ptr<Timer> repeatTimer_;
};
