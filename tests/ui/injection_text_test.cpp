// The notice of a Wayland session where keys reach only X11 programs: on KWin
// it adds that installing the program grants them to every program. The
// error of a keyboard map without one of the keys names that key.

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

TEST(InjectionText, ProblemNamesTheMissingKey) {
  const struct {
    const char* keysym;
    const char* key;
  } rows[] = {
      {"Left", "klawisza strzalki w lewo"}, {"Right", "klawisza strzalki w prawo"},
      {"Up", "klawisza strzalki w gore"},   {"Down", "klawisza strzalki w dol"},
      {"Prior", "klawisza Page Up"},        {"Next", "klawisza Page Down"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keysym);
    EXPECT_EQ(
        InjectionProblemText({InjectionReach::NoPrograms, InjectionReason::NoKeycode, row.keysym}),
        std::string("Mapa klawiatury serwera X nie ma ") + row.key +
            ", wiec program nie moze go wysylac.");
  }
}

}  // namespace
