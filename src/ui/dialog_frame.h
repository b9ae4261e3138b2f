#pragma once
// The frame of the program's dialog windows (bsDialog): a title bar with the
// window menu and a Close button only, no Minimize or Maximize, fixed size.

class QDialog;
class QWidget;

void UseDialogFrame(QDialog& dialog);

// Moves the window, as little as it takes, so that its frame lies whole on a
// monitor's available area (a dialog's buttons are at its bottom). Every
// dialog does it at each showing, as the screens or the scale may have
// changed since the last.
void KeepOnMonitor(QWidget& window);
