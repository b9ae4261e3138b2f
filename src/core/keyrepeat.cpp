#include "core/keyrepeat.h"

#include "core/settings.h"

ArrowKeys::ArrowKeys(TimerService& timers, KeyInjector& keys, const void* owner) : keys_(keys) {
  // The order matters: attaching the handler starts the new (enabled) timer,
  // and disabling it right after stops it again.
  delayTimer_ = std::make_unique<Timer>(timers, owner);
  delayTimer_->SetInterval(static_cast<std::uint32_t>(Settings.IleCzekac));
  delayTimer_->SetOnTimer([this](Timer& t) { Repetycja(t); });
  delayTimer_->SetEnabled(false);

  repeatTimer_ = std::make_unique<Timer>(timers, owner);
  repeatTimer_->SetInterval(static_cast<std::uint32_t>(Settings.SzybkoscPowtorzen));
  repeatTimer_->SetOnTimer([this](Timer& t) { Powtorz(t); });
  repeatTimer_->SetEnabled(false);
}

void ArrowKeys::MouseDown(Direction direction) {
  if (!Settings.AutomatycznaRepetycja) return;
  delayTimer_->SetEnabled(true);  // already counting: keeps the earlier press's phase
  repeatTimer_->SetEnabled(false);
  repeatTimer_->SetTag(direction == Direction::Right ? 1 : 0);
}

void ArrowKeys::MouseUp(Direction direction) {
  if (Settings.AutomatycznaRepetycja) {
    delayTimer_->SetEnabled(false);
    repeatTimer_->SetEnabled(false);
  }
  keys_.InjectKey(direction);
}

void ArrowKeys::Repetycja(Timer&) {
  repeatTimer_->SetEnabled(true);
}

void ArrowKeys::Powtorz(Timer&) {
  keys_.InjectKey(repeatTimer_->Tag() != 0 ? Direction::Right : Direction::Left);
}
