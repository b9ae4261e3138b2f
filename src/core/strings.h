#pragma once
// Small text rules the windows share.

#include <string>

#include "core/key_pair.h"

// The program title: the executable's file name without its directory and
// without everything from its first period, every character after the
// first in lower case.
std::string ProgramTitle(const std::string& exePath);

// The error box's text: a full stop is added unless the message's last
// character is a full stop or below it.
std::string ErrorBoxText(const std::string& message);

// The accessible names of the two arrows, saying which keys they send.
struct ArrowNames {
  std::string left;
  std::string right;
};
ArrowNames ArrowNamesOf(KeyPair pair);
