#pragma once
// Picks the window-system backend once, at start.

#include <memory>
#include <string>

#include "platform/platform.h"

// The backend for the session the program runs in. On failure returns
// nullptr and sets *error to one line for the user.
std::unique_ptr<Platform> CreatePlatform(std::string* error);
