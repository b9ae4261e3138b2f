#include "core/shutdown.h"

bool CloseQuery(const TSettings& settings, const ConfirmFn& confirm,
                const std::function<void()>& save) {
  bool canClose = true;
  if (settings.PytajCzyWychodzic) canClose = confirm(ExitQuestion) != mrNo;
  if (settings.ZapamietywacUstawienia && canClose) save();
  return canClose;
}

bool RunRestartSteps(bool zapUst, bool naPaskuZadan, const TSettings& atOpen,
                     const std::string& exePath, const RestartActions& actions) {
  if (zapUst != atOpen.ZapamietywacUstawienia) actions.save();
  if (naPaskuZadan == atOpen.PokazNaPasku) return false;
  if (actions.confirm(naPaskuZadan ? RestartQuestionOn : RestartQuestionOff) != mrYes) return false;
  actions.save();
  // Started by full path: a bare name could resolve to another program. When
  // the start fails this instance keeps running, so the user is not left
  // with no program at all.
  if (!actions.start(exePath)) throw StartError(exePath);
  actions.terminate();
  return true;
}
