#pragma once
// What the widget tests share: scripted boxes and a temporary folder that
// stands in for the executable's folder.

#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <string>
#include <vector>

#include "core/shutdown.h"
#include "ui/boxes.h"

// Answers the confirmation box from a queue (mrYes when empty) and records
// every box shown.
class ScriptedBoxes : public Boxes {
 public:
  int Confirm(const QString& text) override {
    shown.push_back("confirm: " + text.toStdString());
    if (answers.empty()) return mrYes;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowMessage(const QString& text) override {
    shown.push_back("message: " + text.toStdString());
  }
  void ShowError(const QString& text) override { shown.push_back("error: " + text.toStdString()); }

  std::deque<int> answers;
  std::vector<std::string> shown;
};

// A folder of its own for each test, with the executable's path in it.
struct ExeFolder {
  QTemporaryDir dir;
  std::string ExePath() const { return dir.filePath("strzalik").toStdString(); }
  std::string IniPath() const { return dir.filePath("strzalik.ini").toStdString(); }
};
