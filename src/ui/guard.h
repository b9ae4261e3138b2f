#pragma once
// The one way errors from the program's handlers reach the user. Debian's Qt
// widgets are built without exception support, so an error must never unwind
// through Qt's event delivery: each entry point from Qt into a handler runs
// it through Guarded, which abandons the rest of the handler and shows the
// error box, and the message loop goes on.

#include <exception>
#include <utility>

#include "core/strings.h"
#include "ui/boxes.h"

inline void ShowErrorBox(Boxes& boxes, const std::exception& error) {
  boxes.ShowError(QString::fromStdString(ErrorBoxText(error.what())));
}

template <typename Handler>
void Guarded(Boxes& boxes, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowErrorBox(boxes, error);
  }
}
