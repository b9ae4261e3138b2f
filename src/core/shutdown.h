#pragma once
// The close query and the restart after a change of the taskbar option.

#include <functional>
#include <string>

#include "core/settings.h"

// Results of the standard confirmation box.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

inline constexpr const char* ExitQuestion = "Czy chcesz wyjsc z programu";
inline constexpr const char* RestartQuestionOn =
    "Wlaczenie opcji pokazywania programu na pasku zadan, wymaga zapamietania ustawien i "
    "uruchomienia programu ponownie. Czy chcesz by zapamietac ustawienia i uruchomic program "
    "ponownie?";
inline constexpr const char* RestartQuestionOff =
    "Wylaczenie opcji pokazywania programu na pasku zadan, wymaga zapamietania ustawien i "
    "uruchomienia programu ponownie. Czy chcesz by zapamietac ustawienia i uruchomic program "
    "ponownie?";

using ConfirmFn = std::function<int(const std::string& text)>;

// FormCloseQuery: asks when settings say so (only No refuses), then saves
// when allowed and the save-on-exit option is on. Returns CanClose. A failed
// save throws IniWriteError; the caller then keeps the pad open.
bool CloseQuery(const TSettings& settings, const ConfirmFn& confirm,
                const std::function<void()>& save);

struct RestartActions {
  std::function<void()> save;                          // SaveSettings; throws on failure
  ConfirmFn confirm;                                   // the confirmation box
  std::function<bool(const std::string& path)> start;  // starts a detached process
  std::function<void()> terminate;                     // ends the message loop
};

// Raised when the new instance could not be started: "Unable to start <path>".
class StartError : public std::runtime_error {
 public:
  explicit StartError(const std::string& path) : std::runtime_error("Unable to start " + path) {}
};

// The last steps of the configuration dialog's OK. zapUst and naPaskuZadan are
// the states of the two check boxes. Returns true when the program is ending.
// Exceptions from save or a failed start end the steps early.
bool RunRestartSteps(bool zapUst, bool naPaskuZadan, const TSettings& atOpen,
                     const std::string& exePath, const RestartActions& actions);
