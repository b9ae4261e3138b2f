#pragma once
// The sentences the program shows about where its keys can go.

#include <string>

#include "platform/platform.h"

// For the error box when keys cannot be sent at all, else empty.
std::string InjectionProblemText(const InjectionStatus& status);
// For the plain message box when keys reach only some programs, else empty
// (also while the desktop is still asked). Where the desktop can be asked
// again, a question for the confirmation box instead, whose Yes asks.
std::string InjectionNoticeText(const InjectionStatus& status);
// The desktop refused, failed or ended the route to every program, and can
// be asked again (Platform::AskForKeys).
bool InjectionCanAskAgain(const InjectionStatus& status);
