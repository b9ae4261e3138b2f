#pragma once
// A platform that records what the program asked of the window system and
// answers from fields a test sets.

#include <string>
#include <vector>

#include "platform/platform.h"

class FakePlatform : public Platform {
 public:
  WindowHandle GetForegroundWindow() override { return foreground; }
  void SetForegroundWindow(WindowHandle window) override {
    activations.push_back(window);
    if (acceptActivation) foreground = window;
  }
  void InjectKey(Direction direction) override { keys.push_back(direction); }
  std::string ExecutablePath() override { return exePath; }
  void SetSkipTaskbar(WindowHandle window) override { skipTaskbar.push_back(window); }
  bool StartDetached(const std::string& path) override {
    started.push_back(path);
    return startSucceeds;
  }
  std::string InjectionProblem() override { return injectionProblem; }
  std::string InjectionNotice() override { return injectionNotice; }
  void StartKeyboardMove(WindowHandle window) override { keyboardMoves.push_back(window); }
  void PadWindowShown(WindowHandle pad, bool stayOnTop) override {
    padShown.push_back({pad, stayOnTop});
  }
  void SetModalWindowOpen(bool open) override { modalOpen.push_back(open); }
  bool WindowManagerMoves(WindowHandle) override { return windowManagerMoves; }

  // Answers.
  WindowHandle foreground = 0;
  bool acceptActivation = true;
  std::string exePath = "/opt/strzalik/strzalik";
  bool startSucceeds = true;
  std::string injectionProblem;
  std::string injectionNotice;
  bool windowManagerMoves = true;

  // Records.
  std::vector<WindowHandle> activations;
  std::vector<Direction> keys;
  std::vector<WindowHandle> skipTaskbar;
  std::vector<std::string> started;
  std::vector<WindowHandle> keyboardMoves;
  struct PadShown {
    WindowHandle pad;
    bool stayOnTop;
    bool operator==(const PadShown&) const = default;
  };
  std::vector<PadShown> padShown;
  std::vector<bool> modalOpen;
};
