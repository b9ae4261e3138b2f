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

// The desktop's portal: nothing while it is asked; after a refusal, a
// failure or an end, why, where keys go meanwhile and how to allow them, as
// a question whose Yes asks again.
TEST(InjectionText, NoticeOfThePortalsEachEnd) {
  const std::string reach =
      " strzalki dotra tylko do programow X11, nie do programow dzialajacych natywnie w "
      "Waylandzie. Aby na nia zezwolic, w oknie pulpitu wlacz zdalna interakcje i wybierz "
      "Udostepnij. Zapytac pulpit ponownie?";
  const struct {
    InjectionReason reason;
    const char* detail;
    std::string notice;
  } rows[] = {
      {InjectionReason::PortalAsking, "", ""},
      {InjectionReason::PortalRefused, "",
       "Pulpit nie zezwolil programowi na zdalna interakcje:" + reach},
      {InjectionReason::PortalFailed, "org.freedesktop.DBus.Error.NoReply",
       "Pulpit nie udostepnil programowi klawiatury (org.freedesktop.DBus.Error.NoReply):" + reach},
      {InjectionReason::PortalClosed, "",
       "Pulpit zakonczyl zdalna interakcje programu: od teraz" + reach},
  };
  for (const auto& row : rows) {
    const InjectionStatus status{InjectionReach::X11ProgramsOnly, row.reason, row.detail};
    EXPECT_EQ(InjectionNoticeText(status), row.notice);
    EXPECT_EQ(InjectionCanAskAgain(status), !row.notice.empty());
    EXPECT_EQ(InjectionProblemText(status), "");
    for (const char c : row.notice) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << row.notice;
  }
  EXPECT_FALSE(
      InjectionCanAskAgain({InjectionReach::X11ProgramsOnly, InjectionReason::Xwayland, {}}));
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
