// What the user is told about where the keys go, as the backend's answer
// changes: each state once, a state the desktop can be asked again from as a
// question whose Yes asks, one box at a time.

#include "ui/injection_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "core/strings.h"
#include "ui/injection_text.h"
#include "ui_fixtures.h"

namespace {

const InjectionStatus kAsking{InjectionReach::X11ProgramsOnly, InjectionReason::PortalAsking, {}};
const InjectionStatus kRefused{InjectionReach::X11ProgramsOnly, InjectionReason::PortalRefused, {}};
const InjectionStatus kClosed{InjectionReach::X11ProgramsOnly, InjectionReason::PortalClosed, {}};
const InjectionStatus kRunning{InjectionReach::AllPrograms, InjectionReason::NoReason, {}};
const InjectionStatus kXwayland{InjectionReach::X11ProgramsOnly, InjectionReason::Xwayland, {}};
const InjectionStatus kNoXTest{InjectionReach::NoPrograms, InjectionReason::NoXTest, {}};

// Boxes whose confirmation runs a step of the test while it is open, as
// the event loop runs while a modal box waits.
class BoxesWithLoop : public ScriptedBoxes {
 public:
  int Confirm(const QString& text) override {
    if (whileOpen) std::exchange(whileOpen, nullptr)();
    return ScriptedBoxes::Confirm(text);
  }
  std::function<void()> whileOpen;
};

struct Fixture {
  FakePlatform platform;
  BoxesWithLoop boxes;
  InjectionNotices notices{platform, boxes};

  // The backend's answer changes to status, and the change is told.
  void Change(const InjectionStatus& status) {
    platform.injection = status;
    notices.Say();
  }
  int Asked() const {
    return static_cast<int>(std::count(platform.calls.begin(), platform.calls.end(), "AskForKeys"));
  }
};

TEST(InjectionNotices, EachStateSaidOnceAndAskedAgainOnlyOnYes) {
  Fixture f;
  f.Change(kAsking);  // at start, while the desktop's dialog is open
  EXPECT_TRUE(f.boxes.shown.empty());
  f.boxes.answers = {mrNo};
  f.Change(kRefused);
  f.Change(kRefused);  // told again, unchanged
  ASSERT_EQ(f.boxes.confirms.size(), 1u);
  EXPECT_EQ(f.boxes.confirms[0].toStdString(), InjectionNoticeText(kRefused));
  EXPECT_EQ(f.Asked(), 0);

  f.boxes.answers = {mrYes};
  f.Change(kAsking);
  f.Change(kRefused);  // refused once more: said again
  EXPECT_EQ(f.boxes.confirms.size(), 2u);
  EXPECT_EQ(f.Asked(), 1);

  f.Change(kRunning);
  f.boxes.answers = {mrCancel};  // the box closed by its frame asks nothing
  f.Change(kClosed);
  ASSERT_EQ(f.boxes.confirms.size(), 3u);
  EXPECT_EQ(f.boxes.confirms[2].toStdString(), InjectionNoticeText(kClosed));
  EXPECT_EQ(f.Asked(), 1);
  EXPECT_TRUE(f.boxes.messages.empty());
}

TEST(InjectionNotices, OtherSessionsGetTheirMessageOrError) {
  Fixture f;
  f.Change(kXwayland);
  f.Change(kNoXTest);
  EXPECT_EQ(f.boxes.shown,
            (std::vector<std::string>{"message: " + InjectionNoticeText(kXwayland),
                                      "error: " + ErrorBoxText(InjectionProblemText(kNoXTest))}));
  EXPECT_TRUE(f.boxes.confirms.empty());
}

// A change while the question is open is not said inside it, but once it
// closes; and one the question's own Yes brings about (asking again) is not
// said as a new refusal.
TEST(InjectionNotices, OneBoxAtATime) {
  Fixture f;
  f.boxes.answers = {mrNo};
  f.boxes.whileOpen = [&] { f.Change(kClosed); };
  f.Change(kRefused);
  EXPECT_EQ(f.boxes.confirms.size(), 2u) << "the end said after the refusal's box";
  EXPECT_EQ(f.boxes.confirms.back().toStdString(), InjectionNoticeText(kClosed));

  Fixture g;
  g.boxes.whileOpen = [&] { g.Change(kRefused); };  // the same state: nothing new to say
  g.Change(kRefused);
  EXPECT_EQ(g.boxes.confirms.size(), 1u);
}

}  // namespace
