#include "ui/dialog_frame.h"

#include <QDialog>
#include <QEvent>

namespace {

// Qt writes the window types only to a native window that exists, and a
// dialog's native window must not be made early: one made while the pad's
// window is later created anew loses the pad its mouse input. So the type
// is given when the dialog is first shown, before it is mapped.
class ToolbarTypeOnShow : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      static_cast<QWidget*>(watched)->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

}  // namespace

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
  dialog.installEventFilter(new ToolbarTypeOnShow(&dialog));
}
