// The Wayland backend's decisions: which protocol sends the keys, from the
// globals a compositor offers; and the key held back until the compositor
// reports the target window activated again, within a bound.

#include <gtest/gtest.h>

#include <optional>

#include "platform/wayland/choice.h"

namespace {

using namespace std::chrono_literals;

// The session's tag on toplevel handles (wayland_session.h), which this
// library does not include.
constexpr WindowHandle kTag = WindowHandle{1} << 62;

std::vector<WaylandGlobal> Globals(std::initializer_list<WaylandGlobal> list) {
  // Every compositor offers these; they decide nothing.
  std::vector<WaylandGlobal> globals = {{"wl_compositor", 4}, {"wl_shm", 1}, {"xdg_wm_base", 2}};
  globals.insert(globals.end(), list);
  return globals;
}

TEST(ChooseWaylandKeys, FromTheGlobalsOffered) {
  struct Case {
    const char* session;
    std::vector<WaylandGlobal> globals;
    WaylandKeys keys;
    bool kwin;
  };
  const Case cases[] = {
      {"wlroots",
       Globals({{"wl_seat", 7},
                {"zwp_virtual_keyboard_manager_v1", 1},
                {"zwlr_foreign_toplevel_manager_v1", 3}}),
       WaylandKeys::VirtualKeyboard, false},
      {"wlroots without the toplevel list: keys would land in the pad",
       Globals({{"wl_seat", 7}, {"zwp_virtual_keyboard_manager_v1", 1}}), WaylandKeys::None, false},
      {"virtual keyboards without a seat",
       Globals({{"zwp_virtual_keyboard_manager_v1", 1}, {"zwlr_foreign_toplevel_manager_v1", 3}}),
       WaylandKeys::None, false},
      {"KWin that granted fake input",
       Globals({{"wl_seat", 8}, {"org_kde_kwin_fake_input", 4}, {"org_kde_plasma_shell", 8}}),
       WaylandKeys::FakeInput, true},
      {"KWin's fake input before keyboard_key",
       Globals({{"wl_seat", 8}, {"org_kde_kwin_fake_input", 3}}), WaylandKeys::None, true},
      {"KWin that did not grant it",
       Globals({{"wl_seat", 8}, {"org_kde_kwin_idle", 1}, {"org_kde_plasma_shell", 8}}),
       WaylandKeys::None, true},
      {"GNOME", Globals({{"wl_seat", 8}, {"gtk_shell1", 5}, {"zwp_text_input_manager_v3", 1}}),
       WaylandKeys::None, false},
      {"both offered: the virtual keyboard",
       Globals({{"wl_seat", 7},
                {"org_kde_kwin_fake_input", 4},
                {"zwp_virtual_keyboard_manager_v1", 1},
                {"zwlr_foreign_toplevel_manager_v1", 3}}),
       WaylandKeys::VirtualKeyboard, true},
  };
  for (const Case& c : cases) {
    const WaylandChoice choice = ChooseWaylandKeys(c.globals);
    EXPECT_EQ(choice.keys, c.keys) << c.session;
    EXPECT_EQ(choice.kwin, c.kwin) << c.session;
  }
}

TEST(JoinForeground, TheCompositorsReportWinsAndOwnWindowsGoByTheirXId) {
  constexpr WindowHandle kReceiver = kTag | 1, kPadToplevel = kTag | 2, kXterm = kTag | 3;
  constexpr WindowHandle kPad = 0x600006, kDialog = 0x600020, kXtermX = 0x800001;
  const std::vector<OwnWindow> own = {{kPad, "Strzalik 2.1"}, {kDialog, "Konfiguracja programu"}};
  struct Case {
    const char* moment;
    WindowHandle activated;
    const char* title;
    WindowHandle xActive;
    WindowHandle foreground;
  };
  const Case cases[] = {
      {"a native program", kReceiver, "receiver", 0, kReceiver},
      {"the pad, clicked", kPadToplevel, "Strzalik 2.1", kPad, kPad},
      {"the pad, before the X server heard of it", kPadToplevel, "Strzalik 2.1", 0, kPad},
      {"the pad, the X server still naming another program", kPadToplevel, "Strzalik 2.1", kXtermX,
       kPad},
      {"a native program, the X server still naming the pad", kReceiver, "receiver", kPad,
       kReceiver},
      {"an Xwayland program", kXterm, "xterm", kXtermX, kXterm},
      {"the dialog", kTag | 4, "Konfiguracja programu", 0, kDialog},
      {"nothing activated", 0, "", kXtermX, kXtermX},
      {"an untitled toplevel is nobody's window", kTag | 5, "", kPad, kTag | 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JoinForeground(c.activated, c.title, c.xActive, own), c.foreground) << c.moment;

  // A second pad of the same title: the one the X server names, if either.
  const std::vector<OwnWindow> two = {{kPad, "Strzalik 2.1"}, {kPad + 1, "Strzalik 2.1"}};
  EXPECT_EQ(JoinForeground(kPadToplevel, "Strzalik 2.1", kPad + 1, two), kPad + 1);
  EXPECT_EQ(JoinForeground(kPadToplevel, "Strzalik 2.1", kPad, two), kPad);
  EXPECT_EQ(JoinForeground(kPadToplevel, "Strzalik 2.1", 0, two), kPad);
  EXPECT_EQ(JoinForeground(kPadToplevel, "", 0, {{kPad, ""}}), kPadToplevel);

  // The rule on its own, as the hand-back skips the program's toplevels.
  EXPECT_TRUE(NamesOwnWindow("Konfiguracja programu", own));
  EXPECT_FALSE(NamesOwnWindow("Strzalik", own));
  EXPECT_FALSE(NamesOwnWindow("", {{kPad, ""}}));
}

// A compositor on a manual clock: each dispatch takes a step of time (never
// past the deadline given), and the activation arrives after a number of them.
class FakeCompositor : public ActivationPort {
 public:
  bool Activate(WindowHandle window) override {
    requests.push_back(window);
    if (!known || lost) return false;
    settled = false;
    target = window;
    return true;
  }
  bool Settled() override { return settled; }
  WindowHandle Activated() override { return activated; }
  bool Dispatch(Clock::time_point deadline) override {
    deadlines.push_back(deadline);
    if (lost) return false;
    now = std::min(now + step, deadline);
    if (answerAfter && --*answerAfter == 0) {
      settled = true;
      if (grants) activated = target;
    }
    return true;
  }
  Clock::time_point Now() override { return now; }

  // Answers.
  bool known = true;
  bool grants = true;
  bool lost = false;
  std::optional<int> answerAfter = 2;
  std::chrono::milliseconds step = 10ms;

  Clock::time_point now{};
  bool settled = true;
  WindowHandle activated = 7;  // the pad
  WindowHandle target = 0;
  std::vector<WindowHandle> requests;
  std::vector<Clock::time_point> deadlines;
};

class HandBackTest : public ::testing::Test {
 protected:
  FakeCompositor compositor;
  HandBack handBack{compositor, 250ms};
};

TEST_F(HandBackTest, TheKeyWaitsForTheTargetsActivation) {
  ASSERT_TRUE(handBack.Request(42));
  EXPECT_EQ(handBack.BeforeKey(), HandBack::Outcome::Ready);
  EXPECT_EQ(compositor.activated, 42u);
  EXPECT_EQ(compositor.deadlines.size(), 2u);
  // Later keys (a hold's repeats) go at once.
  EXPECT_EQ(handBack.BeforeKey(), HandBack::Outcome::Ready);
  EXPECT_EQ(compositor.deadlines.size(), 2u);
}

TEST_F(HandBackTest, AnActivationReportedBeforeTheRequestWasAnsweredDoesNotCount) {
  compositor.activated = 42;  // already active, as the compositor last said
  compositor.answerAfter = 3;
  ASSERT_TRUE(handBack.Request(42));
  EXPECT_EQ(handBack.BeforeKey(), HandBack::Outcome::Ready);
  EXPECT_EQ(compositor.deadlines.size(), 3u);
}

TEST_F(HandBackTest, GivesUpAtTheBoundCountedFromTheRequest) {
  compositor.grants = false;  // answered, but another window stays active
  ASSERT_TRUE(handBack.Request(42));
  compositor.now += 100ms;  // the button is released 100 ms after the press
  EXPECT_EQ(handBack.BeforeKey(), HandBack::Outcome::TimedOut);
  ASSERT_FALSE(compositor.deadlines.empty());
  for (auto deadline : compositor.deadlines)
    EXPECT_EQ(deadline, FakeCompositor::Clock::time_point{} + 250ms);
  EXPECT_EQ(compositor.now, FakeCompositor::Clock::time_point{} + 250ms);
  // Given up: the next key does not wait again.
  const std::size_t dispatches = compositor.deadlines.size();
  EXPECT_FALSE(handBack.Pending());
  EXPECT_EQ(handBack.BeforeKey(), HandBack::Outcome::Ready);
  EXPECT_EQ(compositor.deadlines.size(), dispatches);
}

TEST_F(HandBackTest, AKeyAfterTheBoundIsNotHeldAtAll) {
  compositor.answerAfter.reset();  // the compositor never answers
  ASSERT_TRUE(handBack.Request(42));
  compositor.now += 300ms;
  EXPECT_EQ(handBack.BeforeKey(), HandBack::Outcome::TimedOut);
  EXPECT_TRUE(compositor.deadlines.empty());
}

TEST_F(HandBackTest, AWindowTheCompositorDoesNotKnowLeavesNothingPending) {
  compositor.known = false;
  EXPECT_FALSE(handBack.Request(42));
  EXPECT_EQ(handBack.BeforeKey(), HandBack::Outcome::Ready);
  EXPECT_TRUE(compositor.deadlines.empty());
}

TEST_F(HandBackTest, ALostConnectionEndsTheWait) {
  ASSERT_TRUE(handBack.Request(42));
  compositor.lost = true;
  EXPECT_EQ(handBack.BeforeKey(), HandBack::Outcome::Lost);
  EXPECT_FALSE(handBack.Pending());
}

}  // namespace
