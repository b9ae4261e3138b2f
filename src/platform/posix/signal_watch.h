#pragma once
// SIGTERM, SIGHUP and SIGINT as requests to end the program. The signal
// handler only writes the signal's number into a pipe of its own (all a
// signal handler may safely do); the Qt event loop reads the pipe and runs
// the program's handler. One watch at a time: the signals' handlers are the
// process's; the ones it replaced are put back when it goes.

#include <csignal>
#include <memory>

#include "platform/os.h"

class QSocketNotifier;

class SignalWatch : public EndRequests {
 public:
  // Catches the signals from now on (before the event loop runs, so a
  // signal at start is not lost), through the pipe pipeFds (read, write end),
  // which it owns. Throws std::logic_error while another watch lives.
  explicit SignalWatch(const int (&pipeFds)[2]);
  ~SignalWatch() override;
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Needs the application object (the pipe's notifier lives in its loop).
  void SetHandler(std::function<void(const std::string& name)> handler) override;

 private:
  void Read();

  int pipe_[2] = {-1, -1};
  struct sigaction previous_[3] = {};
  std::function<void(const std::string&)> handler_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// A watch on a pipe of its own. nullptr, with *error set to one line, when
// the pipe cannot be made.
std::unique_ptr<SignalWatch> CreateSignalWatch(std::string* error);
