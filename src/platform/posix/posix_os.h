#pragma once
// Operating-system services on Linux.

#include <memory>
#include <string>

#include "platform/os.h"

class PosixOs : public OsServices {
 public:
  explicit PosixOs(std::string executablePath) : executablePath_(std::move(executablePath)) {}
  std::string ExecutablePath() override { return executablePath_; }
  // QProcess::startDetached of the path with no arguments.
  bool StartDetached(const std::string& path) override;

 private:
  std::string executablePath_;
};

// The running executable's path from /proc/self/exe, read once at start:
// after an upgrade replaced the file the link names the old one with a
// " (deleted)" mark, while the path itself holds the new program. Empty
// when it cannot be read.
std::string ReadExecutablePath();

// The services of this process. nullptr, with *error set to one line, when
// the executable's path cannot be read (the settings path comes from it).
std::unique_ptr<OsServices> CreatePosixOs(std::string* error);
