#pragma once
// The frame of the program's dialog windows (bsDialog): a title bar with the
// window menu and a Close button only, no Minimize or Maximize, fixed size.

class QDialog;

void UseDialogFrame(QDialog& dialog);
