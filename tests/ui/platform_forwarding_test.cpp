// A backend that wraps another passes on every call it does not answer
// itself: the Wayland backend without a Wayland connection answers none.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/forwarding_platform.h"
#include "platform/wayland/wayland_platform.h"
#include "platform/wayland/wayland_session.h"

namespace {

// Drives each wrapping backend through a table of calls and checks on the fake underneath that
// every call came through. A row pairs the call, made through the wrapper and checking its own
// return value, with a check of what the fake recorded. The test crosses these rows with a list of
// wrappers and builds a fresh wrapper and fake for each pair, so no record carries over from one
// row to the next.
struct Call {
  std::string name;
  std::function<void(Platform&)> make;
  // What the wrapped fake must hold afterwards, beyond the call's name.
  std::function<bool(const FakePlatform&)> arrived;
};

// Every call of Platform, with arguments the fake records.
std::vector<Call> EveryCall() {
  // For rows with nothing recorded to compare: the answer is checked inside the call itself, or,
  // as for FlushWindows, the call's name in the fake's list is the whole proof.
  auto none = [](const FakePlatform&) { return true; };
  return {
      {"GetForegroundWindow", [](Platform& p) { EXPECT_EQ(p.GetForegroundWindow(), 77u); }, none},
      {"SetForegroundWindow", [](Platform& p) { p.SetForegroundWindow(42); },
       [](const FakePlatform& f) { return f.activations == std::vector<WindowHandle>{42}; }},
      {"InjectKey", [](Platform& p) { EXPECT_TRUE(p.InjectKey(VirtualKey::PageDown)); },
       [](const FakePlatform& f) { return f.keys == std::vector{VirtualKey::PageDown}; }},
      {"SetSkipTaskbar", [](Platform& p) { p.SetSkipTaskbar(5); },
       [](const FakePlatform& f) { return f.skipTaskbar == std::vector<WindowHandle>{5}; }},
      {"StartKeyboardMove", [](Platform& p) { p.StartKeyboardMove(6); },
       [](const FakePlatform& f) { return f.keyboardMoves == std::vector<WindowHandle>{6}; }},
      {"EndWindowMove", [](Platform& p) { p.EndWindowMove(8); },
       [](const FakePlatform& f) { return f.endedMoves == std::vector<WindowHandle>{8}; }},
      {"Injection", [](Platform& p) { EXPECT_EQ(p.Injection().reason, InjectionReason::NoXTest); },
       none},
      {"SetInjectionChanged", [](Platform& p) { p.SetInjectionChanged([] {}); },
       [](const FakePlatform& f) { return static_cast<bool>(f.injectionChanged); }},
      {"AskForKeys", [](Platform& p) { EXPECT_TRUE(p.AskForKeys()); }, none},
      {"PadWindowFlags",
       [](Platform& p) { EXPECT_TRUE(p.PadWindowFlags(true) & Qt::WindowStaysOnTopHint); }, none},
      {"PadWindowShown", [](Platform& p) { p.PadWindowShown(7, true); },
       [](const FakePlatform& f) {
         // Comparing the whole list, not just its last entry, also fails if the arguments arrive
         // changed or the record is made twice.
         return f.padShown == std::vector<FakePlatform::PadShown>{{7, true}};
       }},
      {"SetPadRenewal", [](Platform& p) { p.SetPadRenewal([] {}); },
       [](const FakePlatform& f) { return static_cast<bool>(f.padRenewal); }},
      {"SetPadDestroyed", [](Platform& p) { p.SetPadDestroyed([](WindowHandle) {}); },
       [](const FakePlatform& f) { return static_cast<bool>(f.padDestroyed); }},
      {"PadMinimizing", [](Platform& p) { p.PadMinimizing(8); },
       [](const FakePlatform& f) { return f.minimizing == std::vector<WindowHandle>{8}; }},
      {"SetModalWindowOpen", [](Platform& p) { p.SetModalWindowOpen(true); },
       [](const FakePlatform& f) { return f.modalOpen == std::vector<bool>{true}; }},
      {"PadCanMinimize", [](Platform& p) { EXPECT_FALSE(p.PadCanMinimize()); }, none},
      {"WindowManagerMoves", [](Platform& p) { EXPECT_FALSE(p.WindowManagerMoves(9)); }, none},
      {"SetInputTime", [](Platform& p) { p.SetInputTime(1234); },
       [](const FakePlatform& f) { return f.inputTimes == std::vector<std::uint32_t>{1234}; }},
      {"FlushWindows", [](Platform& p) { p.FlushWindows(); }, none},
  };
}

// Answers that differ from every default, so a call that never arrived shows.
std::unique_ptr<FakePlatform> Wrapped(FakePlatform** fake) {
  auto inner = std::make_unique<FakePlatform>();
  // The rows expect these same values back, such as 77 from GetForegroundWindow, so a value
  // changed here must be changed in EveryCall too.
  inner->foreground = 77;
  inner->injection = {InjectionReach::NoPrograms, InjectionReason::NoXTest, {}};
  inner->windowManagerMoves = false;
  inner->padCanMinimize = false;
  inner->askForKeys = true;
  *fake = inner.get();
  return inner;
}

// A backend under test: wrap takes ownership of the inner platform and returns the backend built
// around it.
struct Wrapper {
  std::string name;
  std::function<std::unique_ptr<Platform>(std::unique_ptr<Platform>)> wrap;
  // The calls it answers itself whatever it wraps (as the fake here does):
  // none reaches the fake.
  std::vector<std::string> answered = {};
};

TEST(PlatformWrappers, PassOnEveryCallTheyDoNotAnswer) {
  const std::vector<Wrapper> wrappers = {
      {"ForwardingPlatform",
       [](std::unique_ptr<Platform> inner) {
         return std::make_unique<ForwardingPlatform>(std::move(inner));
       }},
      {"WaylandPlatform without a connection",
       [](std::unique_ptr<Platform> inner) {
         return std::make_unique<WaylandPlatform>(std::move(inner), nullptr, WaylandChoice{});
       },
       {"PadCanMinimize"}},
  };
  for (const Wrapper& wrapper : wrappers) {
    for (const Call& call : EveryCall()) {
      SCOPED_TRACE(wrapper.name + ": " + call.name);
      // Only observes: the wrapper owns the fake, so this pointer is good for as long as platform
      // lives, here to the end of the loop body.
      FakePlatform* fake = nullptr;
      // The fake's list is not cleared after this, so a call the wrapper makes to it while being
      // constructed counts against the row as well.
      std::unique_ptr<Platform> platform = wrapper.wrap(Wrapped(&fake));
      call.make(*platform);
      // The row's own expectations have already run by now, so PadCanMinimize must still return
      // false here, though the answer comes from the wrapper.
      if (std::count(wrapper.answered.begin(), wrapper.answered.end(), call.name)) {
        EXPECT_TRUE(fake->calls.empty());
        continue;
      }
      // Once, and nothing else besides a look at the foreground (the Wayland
      // backend's hand-back asks first whether the window is active already).
      std::vector<std::string> others;
      for (const std::string& made : fake->calls)
        if (made != call.name && made != "GetForegroundWindow") others.push_back(made);
      // The foreground exemption covers only the list of others: in the GetForegroundWindow row a
      // second look makes the count 2 and fails here.
      EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), call.name), 1);
      // The message after << is evaluated only when the expectation fails, so front() is never
      // called on an empty list.
      EXPECT_TRUE(others.empty()) << others.front();
      EXPECT_TRUE(call.arrived(*fake));
    }
  }
}

}  // namespace
