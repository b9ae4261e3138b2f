#pragma once
// The base of a backend that wraps another: every call goes on to the
// wrapped backend unless the wrapper overrides it, as Qt's proxy classes do.
// Platform's calls are all pure virtual, so a call added there does not
// compile until it is forwarded here, and no wrapper can drop it silently.

#include <memory>
#include <utility>

#include "platform/platform.h"

class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(std::unique_ptr<Platform> inner) : inner_(std::move(inner)) {}

  WindowHandle GetForegroundWindow() override { return inner_->GetForegroundWindow(); }
  void SetForegroundWindow(WindowHandle window) override { inner_->SetForegroundWindow(window); }
  bool InjectKey(VirtualKey key) override { return inner_->InjectKey(key); }
  void SetSkipTaskbar(WindowHandle window) override { inner_->SetSkipTaskbar(window); }
  void StartKeyboardMove(WindowHandle window) override { inner_->StartKeyboardMove(window); }
  void EndWindowMove(WindowHandle window) override { inner_->EndWindowMove(window); }
  InjectionStatus Injection() override { return inner_->Injection(); }
  void SetInjectionChanged(std::function<void()> changed) override {
    inner_->SetInjectionChanged(std::move(changed));
  }
  bool AskForKeys() override { return inner_->AskForKeys(); }
  Qt::WindowFlags PadWindowFlags(bool stayOnTop) override {
    return inner_->PadWindowFlags(stayOnTop);
  }
  void PadWindowShown(WindowHandle pad, bool stayOnTop) override {
    inner_->PadWindowShown(pad, stayOnTop);
  }
  void SetPadRenewal(std::function<void()> renew) override {
    inner_->SetPadRenewal(std::move(renew));
  }
  void SetPadDestroyed(std::function<void(WindowHandle pad)> destroyed) override {
    inner_->SetPadDestroyed(std::move(destroyed));
  }
  void PadMinimizing(WindowHandle pad) override { inner_->PadMinimizing(pad); }
  bool PadCanMinimize() override { return inner_->PadCanMinimize(); }
  void SetModalWindowOpen(bool open) override { inner_->SetModalWindowOpen(open); }
  bool WindowManagerMoves(WindowHandle pad) override { return inner_->WindowManagerMoves(pad); }
  void SetInputTime(std::uint32_t serverTime) override { inner_->SetInputTime(serverTime); }
  void FlushWindows() override { inner_->FlushWindows(); }

 protected:
  Platform& Inner() { return *inner_; }

 private:
  std::unique_ptr<Platform> inner_;
};
