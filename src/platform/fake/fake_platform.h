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

  // Answers.
  WindowHandle foreground = 0;
  bool acceptActivation = true;
  std::string exePath = "/opt/strzalik/strzalik";
  bool startSucceeds = true;
  std::string injectionProblem;
  std::string injectionNotice;

  // Records.
  std::vector<WindowHandle> activations;
  std::vector<Direction> keys;
  std::vector<WindowHandle> skipTaskbar;
  std::vector<std::string> started;
  std::vector<WindowHandle> keyboardMoves;
};
