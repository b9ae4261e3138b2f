// The notice of a Wayland session where keys reach only X11 programs: on KWin
// it adds that installing the program grants them to every program.

#include <gtest/gtest.h>

#include "ui/injection_text.h"

namespace {

const char kXwaylandNotice[] =
    "Serwer X to Xwayland: strzalki dotra tylko do programow X11, nie do programow "
    "dzialajacych natywnie w Waylandzie.";

TEST(InjectionText, NoticeOfEachSession) {
  EXPECT_EQ(InjectionNoticeText({InjectionReach::AllPrograms, InjectionReason::NoReason, {}}), "");
  EXPECT_EQ(InjectionNoticeText({InjectionReach::X11ProgramsOnly, InjectionReason::Xwayland, {}}),
            kXwaylandNotice);
  EXPECT_EQ(
      InjectionNoticeText({InjectionReach::X11ProgramsOnly, InjectionReason::KwinNotGranted, {}}),
      std::string(kXwaylandNotice) +
          " Po zainstalowaniu programu KDE pozwoli mu wysylac strzalki do wszystkich programow.");
  EXPECT_EQ(
      InjectionProblemText({InjectionReach::X11ProgramsOnly, InjectionReason::KwinNotGranted, {}}),
      "");
}

}  // namespace
