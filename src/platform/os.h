#pragma once
// Operating-system services the program needs apart from the window system,
// shared by every window-system backend. The POSIX implementation is in
// posix/, a recording fake in fake/.

#include <functional>
#include <string>

class OsServices {
 public:
  virtual ~OsServices() = default;
  // Full path of the running executable, as it was at start.
  virtual std::string ExecutablePath() = 0;
  // Starts the executable at path as a new, detached process. False when it
  // could not be started.
  virtual bool StartDetached(const std::string& path) = 0;
};

// Requests to end the program that come from outside its windows: a signal
// the user or the session sent (SIGTERM at a log-out or from a service
// manager, SIGHUP, SIGINT). The POSIX implementation is in posix/.
class EndRequests {
 public:
  virtual ~EndRequests() = default;
  // The handler runs from the event loop, never inside a signal handler,
  // once for each request, with the request's name ("SIGTERM"). Requests
  // that came before it was set are delivered once the loop runs.
  virtual void SetHandler(std::function<void(const std::string& name)> handler) = 0;
};
