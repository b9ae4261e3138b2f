#pragma once
// Picks the window-system backend once, at start.

#include <memory>
#include <string>

#include "platform/platform.h"

class FileStore;

// Where the backend keeps what it learns between runs: the desktop portal's
// restore token. Without files nothing is kept.
struct BackendState {
  FileStore* files = nullptr;
  std::string restoreTokenPath;
};

// The backend for the session the program runs in. On failure returns
// nullptr and sets *error to one line for the user.
std::unique_ptr<Platform> CreatePlatform(std::string* error, const BackendState& state = {});
