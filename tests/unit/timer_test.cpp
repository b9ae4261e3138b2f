#include "core/timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TimerFixture : ::testing::Test {
  ManualTimerService clock;
  Timer timer{clock};
  std::vector<std::uint64_t> ticks;

  void Attach() {
    timer.SetOnTimer([this](Timer&) { ticks.push_back(clock.Now()); });
  }
};

TEST_F(TimerFixture, NewTimerIsEnabledButDoesNotCountWithoutHandler) {
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_EQ(timer.Tag(), 0);
  clock.Advance(5000);
  EXPECT_EQ(clock.ActiveCount(), 0u);
  Attach();  // attaching a handler to an enabled timer starts it
  clock.Advance(2500);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{6000, 7000}));
}

TEST_F(TimerFixture, SettingThePresentValueKeepsThePhase) {
  timer.SetInterval(100);
  Attach();
  clock.Advance(70);
  timer.SetEnabled(true);
  timer.SetInterval(100);
  clock.Advance(40);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{100}));
}

TEST_F(TimerFixture, RealChangesRestartTheCountdown) {
  timer.SetInterval(100);
  Attach();
  clock.Advance(70);
  timer.SetInterval(50);  // restarts from 70
  clock.Advance(60);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{120}));
  timer.SetEnabled(false);
  clock.Advance(500);
  timer.SetEnabled(true);  // 630: first tick one full interval later
  clock.Advance(60);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{120, 680}));
  Attach();  // re-attaching restarts even though nothing else changed: 690
  clock.Advance(50);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{120, 680, 740}));
}

TEST_F(TimerFixture, IntervalZeroStopsTicksWhileEnabledStaysTrue) {
  timer.SetInterval(10);
  Attach();
  timer.SetInterval(0);
  clock.Advance(100);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_TRUE(ticks.empty());
  timer.SetInterval(10);
  clock.Advance(25);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{110, 120}));
}

TEST_F(TimerFixture, RefusedStartRaisesAndKeepsEnabled) {
  timer.SetInterval(10);
  timer.SetEnabled(false);
  Attach();
  clock.SetRefuse(true);
  try {
    timer.SetEnabled(true);
    FAIL() << "no error raised";
  } catch (const TimerError& e) {
    EXPECT_STREQ(e.what(), "Not enough timers available");
  }
  EXPECT_TRUE(timer.Enabled());
  EXPECT_FALSE(timer.Counting());
  clock.SetRefuse(false);
  timer.SetEnabled(true);  // the present value: no new attempt
  clock.Advance(50);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerFixture, DestroyStopsTheCountdown) {
  auto other = std::make_unique<Timer>(clock);
  other->SetOnTimer([this](Timer&) { ticks.push_back(clock.Now()); });
  EXPECT_EQ(clock.ActiveCount(), 1u);
  other.reset();
  EXPECT_EQ(clock.ActiveCount(), 0u);
}

}  // namespace
