/*
 * With repeat on, a press arms the delay timer, whose tick starts the repeat timer, whose ticks
 * inject keys. The press injects nothing itself. The release stops both timers and sends one key,
 * so a click shorter than the delay yields exactly one.
 */
#include "core/keyrepeat.h"

ArrowKeys::ArrowKeys(TimerService& timers, KeyInjector& keys, RepeatSettings repeat)
    : timers_(timers), keys_(keys), repeat_(repeat.on) {
  // The order matters: attaching the handler starts the new (enabled) timer,
  // and disabling it right after stops it again.
  delayTimer_ = std::make_unique<Timer>(timers);
  delayTimer_->SetInterval(repeat.delayMs);
  delayTimer_->SetOnTimer([this](Timer& t) { Repetycja(t); });
  delayTimer_->SetEnabled(false);

  repeatTimer_ = std::make_unique<Timer>(timers);
  repeatTimer_->SetInterval(repeat.rateMs);
  repeatTimer_->SetOnTimer([this](Timer& t) { Powtorz(t); });
  repeatTimer_->SetEnabled(false);
}

void ArrowKeys::SetRepeat(RepeatSettings repeat) {
  repeat_ = repeat.on;
  delayTimer_->SetInterval(repeat.delayMs);
  repeatTimer_->SetInterval(repeat.rateMs);
}

void ArrowKeys::MouseDown(Direction direction, std::uint64_t pressMs) {
  if (!repeat_) return;
  delayTimer_->EnableFrom(pressMs);  // already counting: keeps the earlier press's phase
  repeatTimer_->SetEnabled(false);
  // Powtorz reads the tag at each tick, so the latest press decides the direction.
  repeatTimer_->SetTag(direction == Direction::Right ? 1 : 0);
}

void ArrowKeys::MouseUp(Direction direction) {
  if (repeat_) {
    delayTimer_->SetEnabled(false);
    repeatTimer_->SetEnabled(false);
  }
  keys_.InjectKey(KeyOf(pair_, direction));
}

void ArrowKeys::Repetycja(Timer& sender) {
  // Counting from the due time keeps a late tick from shifting the repeats: due at 1000 but
  // handled at 1015, it still counts from 1000.
  repeatTimer_->EnableFrom(sender.DueMs());
}

void ArrowKeys::Powtorz(Timer&) {
  keys_.InjectKey(KeyOf(pair_, repeatTimer_->Tag() != 0 ? Direction::Right : Direction::Left));
}
