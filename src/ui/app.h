#pragma once
// The program: start-up, the message loop with its one place for errors
// that escape a handler, and the end.

#include <QApplication>

#include "platform/os.h"
#include "platform/platform.h"
#include "ui/boxes.h"

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  // A last resort only: handlers run through Guarded, since an error must
  // not unwind through Qt's event delivery.
  bool notify(QObject* receiver, QEvent* event) override;
  void SetBoxes(Boxes* boxes) { boxes_ = boxes; }

 private:
  Boxes* boxes_ = nullptr;
};

// Start-up steps, the loop, and the end; returns the exit code.
int RunProgram(Application& app, Platform& platform, OsServices& os);
