#pragma once
// Small text rules the windows share.

#include <string>

// The program title: the executable's file name without its directory and
// without everything from its first period, every character after the
// first in lower case.
std::string ProgramTitle(const std::string& exePath);

// The error box's text: a full stop is added unless the message's last
// character is a full stop or below it.
std::string ErrorBoxText(const std::string& message);
