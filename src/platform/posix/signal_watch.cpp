/*
 * Turns signals into calls of an ordinary handler on the Qt event loop. OnSignal writes the
 * signal's number as one byte into a non-blocking pipe; the notifier wakes Read, which drains the
 * pipe and passes on the names. The global writeFd ties OnSignal to the one living watch, and
 * bytes wait in the pipe until SetHandler creates the notifier.
 */
#include "platform/posix/signal_watch.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// The pipe's write end, for the handler; -1 while no watch lives.
volatile sig_atomic_t writeFd = -1;

void OnSignal(int signal) {
  // write may change errno, which the interrupted code may be about to check.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // Full pipe: a request is already waiting to be read, which is enough.
  (void)!::write(writeFd, &byte, 1);
  errno = saved;
}

std::string NameOf(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGINT:
      return "SIGINT";
  }
  return "signal " + std::to_string(signal);
}

}  // namespace

SignalWatch::SignalWatch(const int (&pipeFds)[2]) : pipe_{pipeFds[0], pipeFds[1]} {
  // A constructor that throws gets no destructor call, so the pipe is closed here.
  if (writeFd != -1) {
    ::close(pipe_[0]);
    ::close(pipe_[1]);
    throw std::logic_error("a second signal watch while one lives");
  }
  // Set before the handlers go in, so the first signal already finds the pipe.
  writeFd = pipe_[1];
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

SignalWatch::~SignalWatch() {
  // The old handlers return before the pipe closes, and the notifier goes before the descriptor it
  // watches.
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
  writeFd = -1;
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

std::unique_ptr<SignalWatch> CreateSignalWatch(std::string* error) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    if (error) *error = std::string("cannot make a pipe for signals: ") + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<SignalWatch>(fds);
}

void SignalWatch::SetHandler(std::function<void(const std::string& name)> handler) {
  handler_ = std::move(handler);
  if (!notifier_) {
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Read(); });
  }
  // What came before the notifier existed: read at the loop's first turn.
  QTimer::singleShot(0, notifier_.get(), [this] { Read(); });
}

void SignalWatch::Read() {
  unsigned char byte = 0;
  // The read end is non-blocking, so an empty pipe ends the loop.
  while (::read(pipe_[0], &byte, 1) == 1)
    if (handler_) handler_(NameOf(byte));
}
