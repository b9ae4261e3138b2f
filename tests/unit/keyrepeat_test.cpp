/*
 * Drives ArrowKeys on a manual clock and compares the injected keys, each stamped with its virtual
 * time, with exact schedules. The one clock serves both the timers and the log, so advancing it
 * makes ticks fall due and also dates the keys they cause. With delay D and rate R, a held button
 * repeats first at D + R and then every R, and the release sends one more key. Create must run
 * before a test touches arrows; tests that loop over cases reset the clock and the log and create
 * the object anew for each case.
 */
#include "core/keyrepeat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_time.h"
#include "core/settings.h"
#include "support/manual_timer_service.h"

namespace {

// Records each key with the virtual time it was injected at.
struct KeyLog : KeyInjector {
  explicit KeyLog(const ManualTimerService& clock) : clock(clock) {}
  bool InjectKey(VirtualKey k) override {
    keys.push_back(Name(k) + "@" + std::to_string(clock.Now()));
    return true;
  }
  static std::string Name(VirtualKey k) {
    switch (k) {
      case VirtualKey::Left:
        return "L";
      case VirtualKey::Right:
        return "R";
      case VirtualKey::Up:
        return "Up";
      case VirtualKey::Down:
        return "Down";
      case VirtualKey::PageUp:
        return "PgUp";
      case VirtualKey::PageDown:
        return "PgDn";
    }
    // Reached only by a value outside the listed keys. With no default label, a compiler that
    // checks enum switches can point out a key added later.
    return "?";
  }
  // A reference, so it follows the fixture's clock even when a test assigns a new
  // ManualTimerService to it: the object stays the same and only its state starts over.
  const ManualTimerService& clock;
  std::vector<std::string> keys;
};

struct ArrowKeysTest : ::testing::Test {
  ManualTimerService clock;
  KeyLog log{clock};
  // Null until Create runs. Declared last, so it is destroyed first, while the clock and the log
  // it was given still exist.
  std::unique_ptr<ArrowKeys> arrows;

  // The casts turn a negative number into a huge unsigned one: a delay of -1 becomes 4294967295
  // ms, about 49.7 days. The new object is built before the old one is destroyed.
  void Create(bool repeat, int delay, int rate) {
    arrows = std::make_unique<ArrowKeys>(clock, log,
                                         RepeatSettings{repeat, static_cast<std::uint32_t>(delay),
                                                        static_cast<std::uint32_t>(rate)});
  }
  // Press at the current time, hold for ms, release.
  void Hold(Direction d, std::uint64_t ms) {
    arrows->MouseDown(d);
    clock.Advance(ms);
    arrows->MouseUp(d);
  }
};

TEST_F(ArrowKeysTest, TimersAreStoppedAfterCreation) {
  Create(true, 1000, 100);
  EXPECT_FALSE(arrows->DelayTimer().Enabled());
  EXPECT_FALSE(arrows->RepeatTimer().Enabled());
  // The intervals are in place from creation, although no timer runs until a press.
  EXPECT_EQ(arrows->DelayTimer().Interval(), 1000u);
  EXPECT_EQ(arrows->RepeatTimer().Interval(), 100u);
  EXPECT_EQ(clock.ActiveCount(), 0u);
}

TEST_F(ArrowKeysTest, HoldSchedules) {
  struct Case {
    const char* name;
    bool repeat;
    int delay, rate;
    std::uint64_t hold;
    std::vector<std::string> keys;
  };
  // With D 1000 and R 100 the first repeat is due at 1100, so a release at 1099 comes just before
  // it and sends the only key. Held for 1550 ms, the button repeats at 1100 to 1500 and the
  // release adds the key at 1550.
  const std::vector<Case> cases = {
      {"click shorter than D+R gives one key at release", true, 1000, 100, 1099, {"R@1099"}},
      {"default hold of 1.55 s",
       true,
       1000,
       100,
       1550,
       {"R@1100", "R@1200", "R@1300", "R@1400", "R@1500", "R@1550"}},
      {"auto-repeat off: one key however long", false, 1000, 100, 5000, {"R@5000"}},
      {"delay 0: never repeats", true, 0, 100, 5000, {"R@5000"}},
      {"rate 0: never repeats", true, 1000, 0, 5000, {"R@5000"}},
      {"negative delay is a very long interval", true, -1, 100, 100000, {"R@100000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to time 0, so the expected times count from this case's press.
    clock = ManualTimerService();
    log.keys.clear();
    Create(c.repeat, c.delay, c.rate);
    Hold(Direction::Right, c.hold);
    EXPECT_EQ(log.keys, c.keys);
    clock.Advance(10000);  // nothing more after the release
    EXPECT_EQ(log.keys, c.keys);
  }
}

// The second press stops the repeat, so no key falls at 1300, but it does not restart the delay,
// which keeps ticking at 1000, 2000 and so on. The next repeat is thus at 2000 + 100; a delay
// counted from the second press would give 2350. The release sends the key of the button released,
// not of the one pressed last.
TEST_F(ArrowKeysTest, SecondPressSwitchesDirectionAndKeepsDelayPhase) {
  Create(true, 1000, 100);
  arrows->MouseDown(Direction::Left);   // t = 0
  clock.Advance(1250);                  // keys at 1100, 1200
  arrows->MouseDown(Direction::Right);  // another mouse button on wPrawo
  clock.Advance(1000);                  // repeat resumes at the delay tick of 2000
  arrows->MouseUp(Direction::Left);     // the release reaches wLewo
  EXPECT_EQ(log.keys, (std::vector<std::string>{"L@1100", "L@1200", "R@2100", "R@2200", "L@2250"}));
}

// If the delay tick at 600 restarted the repeat, the key due at 650 would come at 670.
TEST_F(ArrowKeysTest, DelayTicksDuringLongHoldDoNotShiftTheRhythm) {
  Create(true, 300, 70);
  Hold(Direction::Left, 990);
  // 370, 440, ... every 70 ms; the delay ticks at 600 and 900 change nothing.
  EXPECT_EQ(log.keys, (std::vector<std::string>{"L@370", "L@440", "L@510", "L@580", "L@650",
                                                "L@720", "L@790", "L@860", "L@930", "L@990"}));
}

TEST_F(ArrowKeysTest, KeysFallAtDPlusKRFromThePressEvenAfterAStall) {
  struct Case {
    const char* name;
    std::uint64_t pressAt, handledAt;  // the press's own time; when the pad got it
    // Repeats missed during a stall merge into one. Busy from 1400 to 1470, the thread misses 1420
    // and 1450, sends one key at 1470 and is back on the grid at 1480.
    std::uint64_t stallAt, stallMs;    // the thread busy from stallAt for stallMs
    std::uint64_t releaseAt;
    std::vector<std::string> keys;
  };
  // D 300, R 30: repeats due at press + 330, 360, 390, ...
  const std::vector<Case> cases = {
      {"handled 5 ms late: no offset",
       1000,
       1005,
       0,
       0,
       1400,
       {"L@1330", "L@1360", "L@1390", "L@1400"}},
      {"a 70 ms stall: one late key, then the same grid",
       1000,
       1000,
       1400,
       70,
       1520,
       {"L@1330", "L@1360", "L@1390", "L@1470", "L@1480", "L@1510", "L@1520"}},
      {"a stall across the delay: one key, then the grid",
       1000,
       1000,
       1010,
       340,
       1400,
       {"L@1350", "L@1360", "L@1390", "L@1400"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock = ManualTimerService();
    log.keys.clear();
    Create(true, 300, 30);
    clock.Advance(c.handledAt);
    // The press's own time goes in, so a press of 1000 handled at 1005 first repeats at 1330, not
    // 1335.
    arrows->MouseDown(Direction::Left, c.pressAt);
    // Rows without a stall have stallAt 0, and the unsigned subtraction below would wrap for them.
    if (c.stallMs) {
      clock.Advance(c.stallAt - clock.Now());
      clock.Stall(c.stallMs);
    }
    clock.Advance(c.releaseAt - clock.Now());
    arrows->MouseUp(Direction::Left);
    EXPECT_EQ(log.keys, c.keys);
  }
}

// The stamp has 32 bits and the clock 64, so the age is a difference modulo 2^32. At wrap + 3 the
// stamp 0xFFFFFFFE is 5 ms old, which gives wrap - 2. At 3 the same age would reach back before 0,
// so now is taken. A stamp 3 ms ahead looks almost 2^32 ms old and is turned down as well.
TEST(EventTimeOnClock, TakesThePlausibleAgeOfTheStampElseNow) {
  constexpr std::uint64_t wrap = std::uint64_t{1} << 32;
  struct Case {
    const char* name;
    std::uint64_t now;
    std::uint32_t stamp;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {"5 ms old", 10000, 9995, 9995},
      {"this very moment", 10000, 10000, 10000},
      {"in the future: another clock", 10000, 10003, 10000},
      {"older than any delay: another clock", 10000, 0, 10000},
      {"across the stamp's wrap", wrap + 3, 0xFFFFFFFEu, wrap - 2},
      {"before the clock began", 3, 0xFFFFFFFEu, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EventTimeOnClock(c.now, c.stamp), c.expected);
  }
}

TEST_F(ArrowKeysTest, ReleaseWithoutPressAndDoubleClick) {
  Create(true, 1000, 100);
  // A release sends its key even with no press before it, hence L@0.
  arrows->MouseUp(Direction::Left);
  // A double click: two presses and two releases.
  Hold(Direction::Right, 50);
  Hold(Direction::Right, 50);
  EXPECT_EQ(log.keys, (std::vector<std::string>{"L@0", "R@50", "R@100"}));
}

TEST_F(ArrowKeysTest, RefusedTimerRaisesAndPressGetsNoRepeat) {
  Create(true, 1000, 100);
  clock.SetRefuse(true);
  EXPECT_THROW(arrows->MouseDown(Direction::Left), TimerError);
  clock.SetRefuse(false);
  arrows->MouseDown(Direction::Left);  // Enabled is already true: no new attempt
  // Well past 1100, when a running timer would have sent the first repeat.
  clock.Advance(3000);
  arrows->MouseUp(Direction::Left);
  EXPECT_EQ(log.keys, (std::vector<std::string>{"L@3000"}));
}

// Klawisze: 1 and 2 choose their pairs, every other value means Left/Right.
// The pair changes the keys only: the release and the repeat send the pair's
// keys as they send the arrows.
TEST_F(ArrowKeysTest, TheKeyPairChosenByKlawisze) {
  struct Case {
    std::int32_t klawisze;
    const char* first;
    const char* second;
  };
  const std::vector<Case> cases = {
      {0, "L", "R"}, {1, "Up", "Down"}, {2, "PgUp", "PgDn"},
      {3, "L", "R"}, {-1, "L", "R"},    {258, "L", "R"},  // not taken by its low byte
  };
  // 258 is 256 + 2, so cutting it to a byte would wrongly choose the PgUp and PgDn pair.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.klawisze);
    clock = ManualTimerService();
    log.keys.clear();
    Create(true, 1000, 100);
    arrows->SetKeys(KeyPairOf(c.klawisze));
    Hold(Direction::Left, 50);     // a click
    Hold(Direction::Right, 1500);  // a hold that repeats
    std::vector<std::string> names;
    for (const std::string& key : log.keys) names.push_back(key.substr(0, key.find('@')));
    // One key from the click and at least a repeat and a release from the hold. The assertion also
    // guards names[0] and begin() + 1 below against an empty list.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], c.first);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()),
              std::vector<std::string>(names.size() - 1, c.second));
  }
}

}  // namespace
