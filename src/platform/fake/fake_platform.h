#pragma once
// A platform and operating system that record what the program asked of them
// and answer from fields a test sets.

#include <functional>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/platform.h"

class FakePlatform : public Platform {
 public:
  WindowHandle GetForegroundWindow() override { return foreground; }
  void SetForegroundWindow(WindowHandle window) override {
    activations.push_back(window);
    if (acceptActivation) foreground = window;
  }
  bool InjectKey(VirtualKey key) override {
    keys.push_back(key);
    return injectSucceeds;
  }
  void SetSkipTaskbar(WindowHandle window) override { skipTaskbar.push_back(window); }
  InjectionStatus Injection() override { return injection; }
  void StartKeyboardMove(WindowHandle window) override { keyboardMoves.push_back(window); }
  Qt::WindowFlags PadWindowFlags(bool stayOnTop) override {
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    return stayOnTop ? flags | Qt::WindowStaysOnTopHint : flags;
  }
  void PadWindowShown(WindowHandle pad, bool stayOnTop) override {
    padShown.push_back({pad, stayOnTop});
  }
  void SetPadRenewal(std::function<void()> renew) override { padRenewal = std::move(renew); }
  void SetModalWindowOpen(bool open) override { modalOpen.push_back(open); }
  bool WindowManagerMoves(WindowHandle) override { return windowManagerMoves; }

  // Answers.
  WindowHandle foreground = 0;
  bool acceptActivation = true;
  bool injectSucceeds = true;
  InjectionStatus injection;
  bool windowManagerMoves = true;

  // Records.
  std::vector<WindowHandle> activations;
  std::vector<VirtualKey> keys;
  std::vector<WindowHandle> skipTaskbar;
  std::vector<WindowHandle> keyboardMoves;
  struct PadShown {
    WindowHandle pad;
    bool stayOnTop;
    bool operator==(const PadShown&) const = default;
  };
  std::vector<PadShown> padShown;
  std::vector<bool> modalOpen;
  std::function<void()> padRenewal;  // as the program set it
};

class FakeOs : public OsServices {
 public:
  std::string ExecutablePath() override { return exePath; }
  bool StartDetached(const std::string& path) override {
    started.push_back(path);
    return startSucceeds;
  }

  std::string exePath = "/opt/strzalik/strzalik";
  bool startSucceeds = true;
  std::vector<std::string> started;
};
