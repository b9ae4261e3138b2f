#include "ui/dialog_frame.h"

#include <QDialog>
#include <QEvent>
#include <QMargins>

#include "ui/scale.h"

namespace {

// The frame a window manager is taken to give a dialog until it has framed
// it once: a classic caption and edges.
constexpr QMargins kAssumedFrame(4, 23, 4, 4);

// Keeps a dialog's frame what it is at every showing.
//
// Qt writes the window types only to a native window that exists, and a
// dialog's native window must not be made early: one made while the pad's
// window is later created anew loses the pad its mouse input. So the type
// is given at each showing, before the window is mapped: a dialog shown
// again may have a new native window, which Qt gives its flags' types only.
//
// A manager that iconifies a window on request whatever its hints (xfwm4)
// would hide a modal dialog while it still blocks the pad: it is shown again
// at once.
class DialogFrameKeeper : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = static_cast<QWidget*>(watched);
    // Not when the window system shows it again (it is mapped then).
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      // Set again, since Qt writes the types only when the attribute changes.
      widget->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
      widget->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
      KeepOnMonitor(*widget);
    }
    if (event->type() == QEvent::WindowStateChange && widget->isMinimized()) {
      // Queued: the toolkit is still taking in the new state.
      QMetaObject::invokeMethod(
          widget,
          [widget] {
            if (!widget->isVisible() || !widget->isMinimized()) return;
            widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
            widget->activateWindow();
          },
          Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

void KeepOnMonitor(QWidget& window) {
  // The place is the frame's top-left corner; the frame's size is known once
  // the window manager has framed the window.
  QSize frame = window.frameGeometry().size();
  if (frame == window.size()) frame = frame.grownBy(kAssumedFrame);
  const QPoint place = KeptOnMonitor(QRect(window.pos(), frame));
  if (place != window.pos()) window.move(place);
}

void UseDialogFrame(QDialog& dialog) {
  // Customized, so Qt gives the window manager only these hints (its Motif
  // hints then offer neither minimising nor maximising).
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  // Some window managers (openbox) ignore those hints for their buttons and
  // decide by the window type alone: a toolbar keeps its title bar and Close
  // button and has no Minimize or Maximize. The dialog type, which Qt puts
  // after it, is what the others read.
  dialog.installEventFilter(new DialogFrameKeeper(&dialog));
}
