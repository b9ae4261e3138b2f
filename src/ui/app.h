#pragma once
// The program: start-up, the message loop with its one place for errors
// that escape a handler, and the end.

#include <QApplication>
#include <functional>
#include <string>

#include "core/file_store.h"
#include "core/timer.h"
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
  // What the session manager's "die" does (the toolkit sends the
  // application a Quit event for it), instead of the toolkit's own closing
  // of every window, which would run the close query again.
  void SetSessionEnd(std::function<void()> end) { sessionEnd_ = std::move(end); }

 protected:
  bool event(QEvent* event) override;

 private:
  Boxes* boxes_ = nullptr;
  std::function<void()> sessionEnd_;
};

// What the program runs on, each chosen by the entry point (main.cpp): the
// window system, the operating system, the settings file's storage, the
// timers of the event loop and the requests to end from outside.
struct ProgramServices {
  Platform& platform;
  OsServices& os;
  FileStore& files;
  TimerService& timers;
  EndRequests& ends;
};

// Start-up steps, the loop, and the end; returns the exit code. The settings
// live in the file at settingsPath. A request to end from outside, or the
// loss of the X connection, saves as a close does (without its question)
// when the settings say to remember them, then ends with 0, or 1 when that
// save failed (a lost connection ends the process from inside the toolkit's
// exit).
int RunProgram(Application& app, const ProgramServices& services, const std::string& settingsPath);
