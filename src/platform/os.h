#pragma once
// Operating-system services the program needs apart from the window system,
// shared by every window-system backend. The POSIX implementation is in
// posix/, a recording fake in fake/.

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
