#include "ui/injection_text.h"

std::string InjectionProblemText(const InjectionStatus& status) {
  if (status.reach != InjectionReach::NoPrograms) return {};
  switch (status.reason) {
    case InjectionReason::NoXTest:
      return "Serwer X nie ma rozszerzenia XTEST, wiec program nie moze wysylac klawiszy "
             "strzalek.";
    case InjectionReason::NoKeycode:
      return std::string("Mapa klawiatury serwera X nie ma klawisza strzalki w ") +
             (status.detail == "Left" ? "lewo" : "prawo") + ", wiec program nie moze go wysylac.";
    default:
      return "Program nie moze wysylac klawiszy strzalek.";
  }
}

std::string InjectionNoticeText(const InjectionStatus& status) {
  if (status.reach != InjectionReach::X11ProgramsOnly) return {};
  std::string text =
      "Serwer X to Xwayland: strzalki dotra tylko do programow X11, nie do programow "
      "dzialajacych natywnie w Waylandzie.";
  if (status.reason == InjectionReason::KwinNotGranted)
    text += " Po zainstalowaniu programu KDE pozwoli mu wysylac strzalki do wszystkich programow.";
  return text;
}
