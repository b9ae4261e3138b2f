#pragma once
// What the widget tests share: scripted boxes, a temporary folder that stands
// in for the executable's folder, and the context every window is given.

#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/shutdown.h"
#include "platform/fake/fake_platform.h"
#include "platform/posix/posix_file_store.h"
#include "support/manual_timer_service.h"
#include "ui/boxes.h"
#include "ui/context.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

// Answers the confirmation box from a queue, then with answer, and records
// every box shown: all in order in shown, and each kind's texts apart.
class ScriptedBoxes : public Boxes {
 public:
  int Confirm(const QString& text) override {
    shown.push_back("confirm: " + text.toStdString());
    confirms.push_back(text);
    if (answers.empty()) return answer;
    const int next = answers.front();
    answers.pop_front();
    return next;
  }
  void ShowMessage(const QString& text) override {
    shown.push_back("message: " + text.toStdString());
    messages.push_back(text);
  }
  void ShowError(const QString& text) override {
    shown.push_back("error: " + text.toStdString());
    errors.push_back(text);
  }

  std::deque<int> answers;
  int answer = mrYes;
  std::vector<std::string> shown;
  std::vector<QString> confirms;
  std::vector<QString> messages;
  std::vector<QString> errors;
};

// A folder of its own for each test, with the executable's path in it.
struct ExeFolder {
  QTemporaryDir dir;
  std::string ExePath() const { return dir.filePath("strzalik").toStdString(); }
  std::string IniPath() const { return dir.filePath("strzalik.ini").toStdString(); }
};

// The program's services as a window sees them: fakes for the window system
// and the operating system, the manual clock, the real settings file in a
// folder of the test's own.
struct UiContext {
  UiContext() { os.exePath = folder.ExePath(); }

  ExeFolder folder;
  FakePlatform platform;
  FakeOs os;
  PosixFileStore files;
  SettingsStore settings{folder.IniPath(), files};
  ManualTimerService clock;
  ScriptedBoxes boxes;
  int terminations = 0;
  AppContext ctx{platform, os, settings, clock, boxes, [this] { ++terminations; }};
  TSettings& Settings = settings.Settings;
  TSettings& SettingsAtOpen = settings.SettingsAtOpen;
};
