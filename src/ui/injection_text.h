#pragma once
// The sentences the program shows about where its keys can go.

#include <string>

#include "platform/platform.h"

// For the error box when keys cannot be sent at all, else empty.
std::string InjectionProblemText(const InjectionStatus& status);
// For the plain message box when keys reach only some programs, else empty.
std::string InjectionNoticeText(const InjectionStatus& status);
