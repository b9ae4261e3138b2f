/*
 * Builds the Polish sentences for an InjectionStatus, choosing first by reach and then by reason.
 * NoPrograms can give only a problem text and X11ProgramsOnly only a notice, so the two are never
 * both filled. PortalWhy does double duty: its text opens the notice, and its being non-empty is
 * what marks a status as one the desktop can be asked again from.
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
  // Other names pass through unchanged: "F5" gives "klawisza F5".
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
      return "Mapa klawiatury serwera X nie ma " + KeyName(status.detail) +
             ", wiec program nie moze go wysylac.";
    default:
      return "Program nie moze wysylac klawiszy strzalek.";
  }
}

namespace {

// Starts in lower case because it continues a sentence, after a colon or, for PortalClosed, after
// "od teraz".
const char kOnlyX11[] =
    "strzalki dotra tylko do programow X11, nie do programow dzialajacych natywnie w Waylandzie.";

// Why the desktop's portal sends no keys, ending in a colon.
std::string PortalWhy(const InjectionStatus& status) {
  switch (status.reason) {
    case InjectionReason::PortalRefused:
      return "Pulpit nie zezwolil programowi na zdalna interakcje:";
    case InjectionReason::PortalFailed:
      return "Pulpit nie udostepnil programowi klawiatury (" + status.detail + "):";
    case InjectionReason::PortalClosed:
      return "Pulpit zakonczyl zdalna interakcje programu: od teraz";
    default:
      // Empty makes InjectionCanAskAgain false, so a new reason that allows asking again needs its
      // own case above.
      return {};
  }
}

}  // namespace

bool InjectionCanAskAgain(const InjectionStatus& status) {
  return !PortalWhy(status).empty();
}

std::string InjectionNoticeText(const InjectionStatus& status) {
  if (status.reach != InjectionReach::X11ProgramsOnly ||
      status.reason == InjectionReason::PortalAsking)
    return {};
  if (InjectionCanAskAgain(status))
    return PortalWhy(status) + " " + kOnlyX11 +
           " Aby na nia zezwolic, w oknie pulpitu wlacz zdalna interakcje i wybierz Udostepnij."
           " Zapytac pulpit ponownie?";
  // Reached when no portal reason applies: a plain statement without a question, extended only for
  // KwinNotGranted.
  std::string text = std::string("Serwer X to Xwayland: ") + kOnlyX11;
  if (status.reason == InjectionReason::KwinNotGranted)
    text += " Po zainstalowaniu programu KDE pozwoli mu wysylac strzalki do wszystkich programow.";
  return text;
}
