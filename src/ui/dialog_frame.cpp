#include "ui/dialog_frame.h"

#include <QDialog>

void UseDialogFrame(QDialog& dialog) {
  // Customized, so Qt gives the window manager only these hints (its Motif
  // hints then offer neither minimising nor maximising).
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  // Some window managers (openbox) ignore those hints for their buttons and
  // decide by the window type alone: a toolbar keeps its title bar and Close
  // button and has no Minimize or Maximize. The type after it, the dialog,
  // is what the others read. Qt writes the types only to a native window
  // that exists already.
  dialog.winId();
  dialog.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
}
