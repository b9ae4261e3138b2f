/*
 * Stands in for the window system and the operating system in tests, with no display or process
 * behind it. A call through the Platform or OsServices interface appends to the public vectors and
 * returns at once, and a test reads those vectors afterwards. The one call that feeds a later
 * answer is an accepted activation, which GetForegroundWindow then reports. Callbacks are only
 * stored: the test plays the event loop and invokes them itself. Nothing here empties a record, so
 * a test interested in one phase clears the vectors before it.
 */
#pragma once
// A platform and operating system that record what the program asked of them
// and answer from fields a test sets. The platform writes every call's name
// into calls, in order, besides the call's own record.

#include <functional>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/platform.h"

class FakePlatform : public Platform {
 public:
  // Queries are logged too, so a test comparing calls as a whole must count them as well as the
  // actions.
  WindowHandle GetForegroundWindow() override {
    calls.push_back("GetForegroundWindow");
    return foreground;
  }
  void SetForegroundWindow(WindowHandle window) override {
    calls.push_back("SetForegroundWindow");
    activations.push_back(window);
    // The request is recorded either way. From foreground 0, activating window 7 leaves 7 there,
    // or still 0 when acceptActivation is false, with 7 in activations in both cases.
    if (acceptActivation) foreground = window;
  }
  bool InjectKey(VirtualKey key) override {
    calls.push_back("InjectKey");
    // Recorded before the answer, so keys also holds the ones reported as failed.
    keys.push_back(key);
    return injectSucceeds;
  }
  void SetSkipTaskbar(WindowHandle window) override {
    calls.push_back("SetSkipTaskbar");
    skipTaskbar.push_back(window);
  }
  InjectionStatus Injection() override {
    calls.push_back("Injection");
    return injection;
  }
  void SetInjectionChanged(std::function<void()> changed) override {
    calls.push_back("SetInjectionChanged");
    injectionChanged = std::move(changed);
  }
  bool AskForKeys() override {
    calls.push_back("AskForKeys");
    return askForKeys;
  }
  void StartKeyboardMove(WindowHandle window) override {
    calls.push_back("StartKeyboardMove");
    keyboardMoves.push_back(window);
  }
  void EndWindowMove(WindowHandle window) override {
    calls.push_back("EndWindowMove");
    endedMoves.push_back(window);
  }
  Qt::WindowFlags PadWindowFlags(bool stayOnTop) override {
    calls.push_back("PadWindowFlags");
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    return stayOnTop ? flags | Qt::WindowStaysOnTopHint : flags;
  }
  void PadWindowShown(WindowHandle pad, bool stayOnTop) override {
    calls.push_back("PadWindowShown");
    padShown.push_back({pad, stayOnTop});
  }
  void SetPadRenewal(std::function<void()> renew) override {
    calls.push_back("SetPadRenewal");
    padRenewal = std::move(renew);
  }
  void SetPadDestroyed(std::function<void(WindowHandle pad)> destroyed) override {
    calls.push_back("SetPadDestroyed");
    padDestroyed = std::move(destroyed);
  }
  void PadMinimizing(WindowHandle pad) override {
    calls.push_back("PadMinimizing");
    minimizing.push_back(pad);
  }
  void SetModalWindowOpen(bool open) override {
    calls.push_back("SetModalWindowOpen");
    modalOpen.push_back(open);
  }
  bool PadCanMinimize() override {
    calls.push_back("PadCanMinimize");
    return padCanMinimize;
  }
  bool WindowManagerMoves(WindowHandle) override {
    calls.push_back("WindowManagerMoves");
    return windowManagerMoves;
  }
  void SetInputTime(std::uint32_t serverTime) override {
    calls.push_back("SetInputTime");
    inputTimes.push_back(serverTime);
  }
  void FlushWindows() override { calls.push_back("FlushWindows"); }

  // Answers.
  WindowHandle foreground = 0;
  bool acceptActivation = true;
  bool injectSucceeds = true;
  // By default keys reach all programs. Changing this notifies nobody: a test then calls
  // injectionChanged, as a backend would from the event loop.
  InjectionStatus injection;
  bool askForKeys = false;
  bool windowManagerMoves = true;
  bool padCanMinimize = true;

  // Records.
  std::vector<std::string> calls;
  std::vector<WindowHandle> activations;
  std::vector<VirtualKey> keys;
  std::vector<WindowHandle> skipTaskbar;
  std::vector<WindowHandle> keyboardMoves;
  std::vector<WindowHandle> endedMoves;
  struct PadShown {
    WindowHandle pad;
    bool stayOnTop;
    // Lets a test compare padShown with an expected list, handle and flag together.
    bool operator==(const PadShown&) const = default;
  };
  std::vector<PadShown> padShown;
  std::vector<WindowHandle> minimizing;
  std::vector<bool> modalOpen;
  std::vector<std::uint32_t> inputTimes;
  // Empty until the program sets it, and calling an empty std::function throws
  // std::bad_function_call. Setting it again replaces the earlier one.
  std::function<void()> injectionChanged;          // as the program set it
  std::function<void()> padRenewal;                // as the program set it
  std::function<void(WindowHandle)> padDestroyed;  // as the program set it
};

class FakeOs : public OsServices {
 public:
  std::string ExecutablePath() override { return exePath; }
  bool StartDetached(const std::string& path) override {
    // A failed start is recorded too, so started lists attempts.
    started.push_back(path);
    return startSucceeds;
  }

  std::string exePath = "/opt/strzalik/strzalik";
  bool startSucceeds = true;
  std::vector<std::string> started;
};
