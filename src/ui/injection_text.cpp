/*
 * Turns an injection status into the Polish sentence to show the user. The two public functions
 * answer for different values of reach, so at most one of them returns text for a given status.
 */
#include "ui/injection_text.h"

namespace {

// The key a keysym name stands for, as the message names it.
std::string KeyName(const std::string& keysym) {
  if (keysym == "Left") return "klawisza strzalki w lewo";
  if (keysym == "Right") return "klawisza strzalki w prawo";
  if (keysym == "Up") return "klawisza strzalki w gore";
  if (keysym == "Down") return "klawisza strzalki w dol";
  if (keysym == "Prior") return "klawisza Page Up";
  if (keysym == "Next") return "klawisza Page Down";
  // A keysym not listed above appears under its own name, so the sentence still names a key.
  return "klawisza " + keysym;
}

}  // namespace

std::string InjectionProblemText(const InjectionStatus& status) {
  if (status.reach != InjectionReach::NoPrograms) return {};
  switch (status.reason) {
    case InjectionReason::NoXTest:
      return "Serwer X nie ma rozszerzenia XTEST, wiec program nie moze wysylac klawiszy "
             "strzalek.";
    case InjectionReason::NoKeycode:
      // The detail is read as a keysym name here: "Prior" yields "Mapa klawiatury serwera X nie ma
      // klawisza Page Up, ...".
      return "Mapa klawiatury serwera X nie ma " + KeyName(status.detail) +
             ", wiec program nie moze go wysylac.";
    default:
      return "Program nie moze wysylac klawiszy strzalek.";
  }
}

std::string InjectionNoticeText(const InjectionStatus& status) {
  if (status.reach != InjectionReach::X11ProgramsOnly) return {};
  std::string text =
      "Serwer X to Xwayland: strzalki dotra tylko do programow X11, nie do programow "
      "dzialajacych natywnie w Waylandzie.";
  // The reason only adds a sentence; the Xwayland limit is reported whatever the reason.
  if (status.reason == InjectionReason::KwinNotGranted)
    text += " Po zainstalowaniu programu KDE pozwoli mu wysylac strzalki do wszystkich programow.";
  return text;
}
