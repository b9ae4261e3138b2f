/*
 * These tests drive a timer with a hand-moved clock, so each expected tick is an exact millisecond
 * count. The fixture owns both, and its handler appends the clock's current time to a shared list.
 * A test sets the interval or enabled state, advances the clock and compares the list with moments
 * worked out by hand. Time starts at 0 and accumulates within a test, so every expectation depends
 * on all the advances before it.
 */
#include "core/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/manual_timer_service.h"

namespace {

struct TimerFixture : ::testing::Test {
  ManualTimerService clock;
  // Must follow the clock: members are built in declaration order and destroyed in reverse, so the
  // clock outlives the timer that refers to it.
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
  // Counting begins here, at 5000, so the default interval of 1000 gives 6000 and 7000 before the
  // clock stops at 7500.
  Attach();  // attaching a handler to an enabled timer starts it
  clock.Advance(2500);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{6000, 7000}));
}

TEST_F(TimerFixture, SettingThePresentValueKeepsThePhase) {
  timer.SetInterval(100);
  Attach();
  clock.Advance(70);
  // At 70 neither call changes a value, so the tick due at 100 stands. A restart here would move
  // it to 170, and the list would be empty at 110.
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
  // Without the restart the next tick would come at 680 + 50 = 730.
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
  // The clock would accept a start again, yet the refused one left the timer enabled, so setting
  // true is no change and nothing begins counting.
  clock.SetRefuse(false);
  timer.SetEnabled(true);  // the present value: no new attempt
  clock.Advance(50);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerFixture, ParkedTimerStaysEnabledWithoutCountingUntilResumed) {
  timer.SetInterval(100);
  Attach();
  clock.Advance(150);  // tick at 100
  timer.Park();
  EXPECT_TRUE(timer.Enabled());
  EXPECT_TRUE(timer.Running());
  EXPECT_EQ(clock.ActiveCount(), 0u);
  clock.Advance(1000);
  timer.Resume();  // 1150: a full interval from here
  timer.Resume();  // a second call keeps the phase
  clock.Advance(250);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{100, 1250, 1350}));
  timer.Park();
  timer.SetInterval(40);  // a real change ends the parking: 1400
  clock.Advance(50);
  EXPECT_FALSE(timer.Parked());
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{100, 1250, 1350, 1440}));
}

TEST_F(TimerFixture, EnableFromCountsFromAPastMomentAndLeavesAnEnabledTimerAlone) {
  timer.SetInterval(100);
  timer.SetEnabled(false);
  Attach();
  clock.Advance(30);
  // Counted from 10, not from the present 30, so the first tick is due at 110.
  timer.EnableFrom(10);
  clock.Advance(70);
  timer.SetEnabled(true);
  timer.EnableFrom(90);  // already enabled: the phase stays
  clock.Advance(130);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{110, 210}));
}

TEST_F(TimerFixture, LateTicksRunOnceAndKeepThePhase) {
  std::vector<std::uint64_t> dues;
  timer.SetInterval(100);
  timer.SetOnTimer([&](Timer& t) {
    ticks.push_back(clock.Now());
    dues.push_back(t.DueMs());
  });
  clock.Advance(150);
  // The clock jumps from 150 to 330. One late call reports the due time 200, the tick of 300 is
  // dropped, and the next falls on 400.
  clock.Stall(180);  // busy through the ticks due at 200 and 300
  clock.Advance(100);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{100, 330, 400}));
  EXPECT_EQ(dues, (std::vector<std::uint64_t>{100, 200, 400}));
}

TEST_F(TimerFixture, DestroyStopsTheCountdown) {
  auto other = std::make_unique<Timer>(clock);
  other->SetOnTimer([this](Timer&) { ticks.push_back(clock.Now()); });
  EXPECT_EQ(clock.ActiveCount(), 1u);
  other.reset();
  EXPECT_EQ(clock.ActiveCount(), 0u);
}

}  // namespace
