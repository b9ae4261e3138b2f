/*
 * Turns the backend's current status into one box at a time, reading it again after each box until
 * it equals the one last handled.
 */
#include "ui/injection_notice.h"

#include "core/shutdown.h"
#include "core/strings.h"
#include "ui/boxes.h"
#include "ui/injection_text.h"

void InjectionNotices::Say() {
  for (;;) {
    const InjectionStatus status = platform_.Injection();
    if (saying_ || status == said_) return;
    // Recorded even when there is no text, so a refusal that returns after a status without text
    // is said again.
    said_ = status;
    const std::string problem = InjectionProblemText(status);
    const std::string notice = InjectionNoticeText(status);
    if (problem.empty() && notice.empty()) return;
    saying_ = true;
    if (!problem.empty()) boxes_.ShowError(QString::fromStdString(ErrorBoxText(problem)));
    bool ask = false;
    if (InjectionCanAskAgain(status))
      ask = boxes_.Confirm(QString::fromStdString(notice)) == mrYes;
    else if (!notice.empty())
      boxes_.ShowMessage(QString::fromStdString(notice));
    saying_ = false;
    if (ask) platform_.AskForKeys();
    // What changed while the box was open is said now.
  }
}
