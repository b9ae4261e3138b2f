#include "platform/posix/timerfd_service.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <stdexcept>
#include <vector>

namespace {

// Runs the event loop until cond holds or ms pass.
template <typename Cond>
void RunUntil(Cond cond, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!cond() && clock.elapsed() < ms) QTest::qWait(5);
}

// Lets a witness timer of the same service tick n times at intervalMs: what
// should not have happened by then would have, on a timer that is wrong.
void WitnessTicks(TimerFdService& service, std::uint32_t intervalMs, int n) {
  int ticks = 0;
  const int id = service.Start(intervalMs, [&] { ++ticks; });
  RunUntil([&] { return ticks >= n; }, 5000);
  service.Stop(id);
  ASSERT_GE(ticks, n) << "the witness timer did not tick";
}

TEST(TimerFdService, TicksPeriodicallyUntilStopped) {
  TimerFdService service;
  int ticks = 0;
  const int id = service.Start(10, [&] { ++ticks; });
  ASSERT_NE(id, 0);
  RunUntil([&] { return ticks >= 3; }, 2000);
  EXPECT_GE(ticks, 3);
  service.Stop(id);
  const int stoppedAt = ticks;
  WitnessTicks(service, 10, 5);
  EXPECT_EQ(ticks, stoppedAt);
}

TEST(TimerFdService, IntervalBeyondQtsRangeNeitherFiresAtOnceNorWraps) {
  TimerFdService service;
  int ticks = 0;
  service.Start(4294967295u, [&] { ++ticks; });  // a setting of -1
  service.Start(2147483648u, [&] { ++ticks; });
  WitnessTicks(service, 10, 10);
  EXPECT_EQ(ticks, 0);
}

TEST(TimerFdService, ErrorInATickGoesToTheHandlerAndTheTimerGoesOn) {
  TimerFdService service;
  std::vector<std::string> errors;
  service.SetErrorHandler([&](const std::exception& e) { errors.push_back(e.what()); });
  int ticks = 0;
  service.Start(5, [&] {
    ++ticks;
    throw std::runtime_error("Not enough timers available");
  });
  RunUntil([&] { return ticks >= 2; }, 2000);
  EXPECT_GE(ticks, 2);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "Not enough timers available");
}

TEST(TimerFdService, AStallCostsOneLateTickAndKeepsThePhase) {
  TimerFdService service;
  std::vector<std::uint64_t> dues;
  const std::uint64_t first = service.Now() + 10;
  const int id = service.StartAt(10, first, [&](std::uint64_t due) {
    dues.push_back(due);
    // The first tick keeps the thread busy past three more due times.
    if (dues.size() == 1)
      while (service.Now() < due + 35) {
      }
  });
  RunUntil([&] { return dues.size() >= 3; }, 5000);
  service.Stop(id);
  ASSERT_GE(dues.size(), 3u);
  EXPECT_EQ(dues[0], first);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_GT(dues[i], dues[i - 1]);
    EXPECT_EQ((dues[i] - first) % 10, 0u) << "on the same schedule";
  }
  // The ticks missed in the stall come as one late tick, not as a burst.
  EXPECT_GT(dues[2], first + 35);
}

TEST(TimerFdService, TickMayStopItsOwnTimer) {
  TimerFdService service;
  int ticks = 0, id = 0;
  id = service.Start(5, [&] {
    ++ticks;
    service.Stop(id);
  });
  WitnessTicks(service, 5, 10);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
