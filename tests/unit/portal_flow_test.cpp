// The key route through the desktop's remote-desktop portal, without a bus:
// when it is taken, the requests in their order with their options, where
// each answer leads, and the restore token a version 2 portal hands out.

#include "platform/wayland/portal_flow.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <functional>
#include <string>
#include <vector>

#include "core/key_pair.h"

namespace {

// The second number of an offer is a set of device bits in which 1 is the keyboard: 7, 3 and 1
// contain it, while 6 (pointer and touch) and 0 do not. The keys member is tested as well, so an
// offer of 7 still yields false once the compositor has a way of its own.
TEST(UsePortal, OnlyWhereTheCompositorOffersNoWayAndThePortalAKeyboard) {
  struct Case {
    const char* session;
    WaylandKeys keys;
    PortalOffer offer;
    bool use;
  };
  const Case cases[] = {
      {"GNOME: no protocol, a keyboard", WaylandKeys::None, {1, 7}, true},
      {"a version 2 portal", WaylandKeys::None, {2, 3}, true},
      {"keyboard alone", WaylandKeys::None, {1, 1}, true},
      {"pointer and touch only", WaylandKeys::None, {1, 6}, false},
      {"no devices yet (a portal asked before its backend)", WaylandKeys::None, {1, 0}, false},
      {"no portal at all", WaylandKeys::None, {0, 0}, false},
      {"wlroots' virtual keyboard goes first", WaylandKeys::VirtualKeyboard, {1, 7}, false},
      {"KWin's granted fake input goes first", WaylandKeys::FakeInput, {1, 7}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsePortal({c.keys, false}, c.offer), c.use) << c.session;
}

// The keys go out as keysyms (the portal's keyboard call): X11's numbers,
// which xkbcommon shares.
TEST(KeysymOf, TheKeysymOfEachKey) {
  EXPECT_EQ(KeysymOf(VirtualKey::Left), std::uint32_t{XKB_KEY_Left});
  EXPECT_EQ(KeysymOf(VirtualKey::Right), std::uint32_t{XKB_KEY_Right});
  EXPECT_EQ(KeysymOf(VirtualKey::Up), std::uint32_t{XKB_KEY_Up});
  EXPECT_EQ(KeysymOf(VirtualKey::Down), std::uint32_t{XKB_KEY_Down});
  EXPECT_EQ(KeysymOf(VirtualKey::PageUp), std::uint32_t{XKB_KEY_Page_Up});
  EXPECT_EQ(KeysymOf(VirtualKey::PageDown), std::uint32_t{XKB_KEY_Page_Down});
}

// The unique name becomes one element of a D-Bus object path, where neither a colon nor a dot is
// allowed: the leading colon is dropped and each dot turns into an underscore, so ":1.42" gives
// "1_42". The second argument is the last element.
TEST(PortalRequestPath, FromTheCallersUniqueName) {
  EXPECT_EQ(PortalRequestPath(":1.42", "strzalik3"),
            "/org/freedesktop/portal/desktop/request/1_42/strzalik3");
  EXPECT_EQ(PortalRequestPath(":1.2.3", "t"), "/org/freedesktop/portal/desktop/request/1_2_3/t");
}

// Runs the flow through the steps it names, answering each from the script.
struct Answers {
  // Response codes of the three requests, in the order they are made: 0 is success, 1 is a refusal
  // by the user, and another code such as 2 is a failure.
  std::uint32_t create = 0, select = 0, start = 0;
  // The device bits granted at the start, read the same way as those of an offer; the default 1 is
  // the keyboard alone.
  std::uint32_t devices = 1;
  std::string newToken{};
};

// The loop ends when the flow names no further step, which happens after a grant as well as after
// a refusal or failure. The returned steps therefore show how far the attempt came, and the caller
// reads the outcome from State().
std::vector<PortalStep> Answer(PortalFlow& flow, const Answers& a) {
  std::vector<PortalStep> steps;
  while (flow.Next() != PortalStep::None) {
    // Kept in a variable because Sent() makes Next() return None until the answer has arrived.
    const PortalStep step = flow.Next();
    steps.push_back(step);
    flow.Sent();
    EXPECT_EQ(flow.Next(), PortalStep::None) << "a request is awaited";
    switch (step) {
      case PortalStep::CreateSession:
        flow.SessionCreated(a.create, "/org/freedesktop/portal/desktop/session/1_42/s");
        break;
      case PortalStep::SelectDevices:
        flow.DevicesSelected(a.select);
        break;
      case PortalStep::Start:
        flow.Started(a.start, a.devices, a.newToken);
        break;
      case PortalStep::None:
        break;
    }
  }
  return steps;
}

using Steps = std::vector<PortalStep>;
const Steps kAll = {PortalStep::CreateSession, PortalStep::SelectDevices, PortalStep::Start};

TEST(PortalFlow, EachAnswerLeadsOnOrEndsTheAttempt) {
  struct Case {
    const char* what;
    Answers answers;
    Steps steps;
    PortalState state;
    std::string detail;
  };
  // The braces fill Answers by position: create, select, start, devices, token. So {0, 0, 0, 2}
  // succeeds in all three requests but grants only device bit 2, and the missing keyboard bit
  // turns that success into Failed. A code of 1 gives Refused with no detail, and a code of 2
  // gives Failed with the code in the detail.
  const Case cases[] = {
      {"granted", {}, kAll, PortalState::Running, ""},
      {"the user cancels the dialog", {0, 0, 1}, kAll, PortalState::Refused, ""},
      {"the desktop ends it otherwise", {0, 0, 2}, kAll, PortalState::Failed, "odpowiedz 2"},
      {"no session", {2}, {PortalStep::CreateSession}, PortalState::Failed, "odpowiedz 2"},
      {"devices refused",
       {0, 1},
       {PortalStep::CreateSession, PortalStep::SelectDevices},
       PortalState::Refused,
       ""},
      {"granted without the keyboard", {0, 0, 0, 2}, kAll, PortalState::Failed, "bez klawiatury"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PortalFlow flow({1, 7}, "");
    EXPECT_EQ(flow.State(), PortalState::Asking);
    EXPECT_EQ(Answer(flow, c.answers), c.steps);
    EXPECT_EQ(flow.State(), c.state);
    EXPECT_EQ(flow.Detail(), c.detail);
  }
}

// An answer counts only for the request that was sent last. Answers that come before any Sent(),
// or that belong to a later step, leave both the state and the next step alone.
TEST(PortalFlow, AnswersOutOfTurnChangeNothing) {
  PortalFlow flow({1, 7}, "");
  flow.Started(0, 1, "");  // nothing was sent yet
  flow.DevicesSelected(0);
  EXPECT_EQ(flow.State(), PortalState::Asking);
  EXPECT_EQ(flow.Next(), PortalStep::CreateSession);
  flow.Sent();
  flow.Started(0, 1, "");  // the session is awaited, not the start
  EXPECT_EQ(flow.State(), PortalState::Asking);
  flow.SessionCreated(0, "");  // a success without a session is none
  EXPECT_EQ(flow.State(), PortalState::Failed);
}

// The three ends reach a finished state by different ways: an answer to the last request, an error
// while the first one is awaited, and a close after a full grant. A new attempt must begin at
// CreateSession each time, with the old detail cleared.
TEST(PortalFlow, AskedAgainAfterEachEndAndOnlyThen) {
  const std::vector<std::pair<const char*, std::function<void(PortalFlow&)>>> ends = {
      {"refused",
       [](PortalFlow& f) {
         Answer(f, {0, 0, 1});
       }},
      {"failed on the bus",
       [](PortalFlow& f) {
         // Only Sent() is called here, so the error arrives in place of the session's answer.
         f.Sent();
         f.CallFailed("org.freedesktop.DBus.Error.ServiceUnknown");
       }},
      {"closed by the desktop",
       [](PortalFlow& f) {
         Answer(f, {});
         f.Closed();
       }},
  };
  for (const auto& [what, end] : ends) {
    SCOPED_TRACE(what);
    PortalFlow flow({1, 7}, "");
    EXPECT_FALSE(flow.AskAgain()) << "while asking";
    end(flow);
    EXPECT_NE(flow.State(), PortalState::Asking);
    EXPECT_TRUE(flow.AskAgain());
    EXPECT_EQ(flow.State(), PortalState::Asking);
    EXPECT_EQ(flow.Detail(), "");
    EXPECT_EQ(Answer(flow, {}), kAll);
    EXPECT_EQ(flow.State(), PortalState::Running);
    EXPECT_FALSE(flow.AskAgain()) << "while running";
  }
}

TEST(PortalFlow, ClosedOrFailedOnlyFromALiveAttempt) {
  PortalFlow flow({1, 7}, "");
  Answer(flow, {0, 0, 1});
  flow.Closed();
  flow.CallFailed("late");
  EXPECT_EQ(flow.State(), PortalState::Refused) << "a late signal does not change the reason";
  EXPECT_EQ(flow.Detail(), "");
}

// The last row, version 5, shows that the options depend on version 2 or higher and not on exactly
// 2. With no stored token, persistence is still requested and the restore token stays empty, as on
// a first run.
TEST(PortalFlow, VersionDecidesThePersistenceOptions) {
  struct Case {
    std::uint32_t version;
    std::string stored;
    DeviceSelection expected;
  };
  const Case cases[] = {
      {1, "kept", {1, false, 0, ""}},  // a version 1 portal knows neither option
      {2, "", {1, true, 2, ""}},
      {2, "kept", {1, true, 2, "kept"}},
      {5, "kept", {1, true, 2, "kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + " token '" + c.stored + "'");
    const DeviceSelection s = PortalFlow({c.version, 1}, c.stored).Selection();
    EXPECT_EQ(s.types, c.expected.types);
    EXPECT_EQ(s.persist, c.expected.persist);
    EXPECT_EQ(s.persistMode, c.expected.persistMode);
    EXPECT_EQ(s.restoreToken, c.expected.restoreToken);
  }
}

// A version 2 portal spends the token it is given and hands out a new one
// with each grant: the kept token follows, and nothing is kept without one.
TEST(PortalFlow, TheTokenToKeepAfterStart) {
  // The changed flag compares the token to keep with the stored one, so a caller can tell when its
  // copy is out of date: "old" to "new" and "old" to empty are changes, "same" to "same" is not.
  // In the refused rows the fourth value only fills its position, so that the token can follow it.
  struct Case {
    const char* what;
    std::uint32_t version;
    std::string stored;
    Answers answers;
    bool changed;
    std::string kept;
  };
  const Case cases[] = {
      {"first grant", 2, "", {0, 0, 0, 1, "new"}, true, "new"},
      {"a grant renews the token", 2, "old", {0, 0, 0, 1, "new"}, true, "new"},
      {"the same token again", 2, "same", {0, 0, 0, 1, "same"}, false, "same"},
      {"refused: the spent token goes", 2, "old", {0, 0, 1, 1, ""}, true, ""},
      {"a grant without a token", 2, "old", {0, 0, 0, 1, ""}, true, ""},
      {"refused with none kept", 2, "", {0, 0, 1, 1, ""}, false, ""},
      {"version 1 hands out none", 1, "", {0, 0, 0, 1, "stray"}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PortalFlow flow({c.version, 1}, c.stored);
    Answer(flow, c.answers);
    EXPECT_EQ(flow.TokenChanged(), c.changed);
    EXPECT_EQ(flow.TokenToKeep(), c.kept);
  }
}

// Closing the session does not lose the token of the last grant. Asking again also makes that
// token the new basis for comparison: TokenChanged() is false with "first" and turns true only
// when "second" is granted.
TEST(PortalFlow, AskingAgainSendsTheTokenKeptLast) {
  PortalFlow flow({2, 1}, "");
  Answer(flow, {0, 0, 0, 1, "first"});
  flow.Closed();
  ASSERT_TRUE(flow.AskAgain());
  EXPECT_EQ(flow.Selection().restoreToken, "first");
  EXPECT_FALSE(flow.TokenChanged());
  Answer(flow, {0, 0, 0, 1, "second"});
  EXPECT_TRUE(flow.TokenChanged());
  EXPECT_EQ(flow.TokenToKeep(), "second");
}

}  // namespace
