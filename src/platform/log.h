#pragma once
// The backends' log categories. Off unless asked for, e.g.
// QT_LOGGING_RULES="strzalik.*=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBackend)  // "strzalik.backend": the factory's choice
Q_DECLARE_LOGGING_CATEGORY(lcX11)      // "strzalik.x11"
Q_DECLARE_LOGGING_CATEGORY(lcWayland)  // "strzalik.wayland"
