#include "platform/log.h"

// Threshold above every message the program writes (info and debug), so
// nothing is printed unless a rule turns the category on.
Q_LOGGING_CATEGORY(lcBackend, "strzalik.backend", QtWarningMsg)
Q_LOGGING_CATEGORY(lcX11, "strzalik.x11", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWayland, "strzalik.wayland", QtWarningMsg)
