#pragma once
// Presses and releases of the two arrow buttons turned into arrow keys, with
// the key repeated while a button is held when auto-repeat is on.

#include <memory>

#include "core/timer.h"
#include "core/window.h"

class ArrowKeys {
 public:
  // Creates DelayTimer and RepeatTimer from Settings (IleCzekac,
  // SzybkoscPowtorzen), both stopped. owner is the pad.
  ArrowKeys(TimerService& timers, KeyInjector& keys, const void* owner);

  // wLewoMouseDown / wPrawoMouseDown: arms the delay; injects nothing.
  void MouseDown(Direction direction);
  // wLewoMouseUp / wPrawoMouseUp: stops the repeat and injects one key of
  // the button that received the release.
  void MouseUp(Direction direction);
  // Tick of DelayTimer: the repeat starts (its phase is never disturbed by
  // later ticks, since enabling an enabled timer changes nothing).
  void Repetycja(Timer& sender);
  // Tick of RepeatTimer: one key of the last press's direction.
  void Powtorz(Timer& sender);

  Timer& DelayTimer() { return *delayTimer_; }
  Timer& RepeatTimer() { return *repeatTimer_; }

 private:
  KeyInjector& keys_;
  std::unique_ptr<Timer> delayTimer_;
  std::unique_ptr<Timer> repeatTimer_;
};
