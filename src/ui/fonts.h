#pragma once
// The faces the windows name are not on Linux; each is mapped to a
// metric-compatible or close face from Debian's packages, so every machine
// renders the same. Also the one way the windows give a control its face and
// its text colour.

#include <QFont>

#include "core/colors.h"

class QWidget;

void InstallFontSubstitutions();

// A face at a height in pixels, with every attribute set explicitly, so that
// nothing is taken over from a bold or underlined parent.
QFont Face(const char* family, int pixels, bool bold = false, bool underline = false);

// The program's own face ("MS Sans Serif", 11 pixels), which its windows,
// the window menu and the standard boxes use.
QFont ProgramFont();

// The text colour of a control's enabled states: a disabled control keeps
// the style's grey text.
void SetTextColor(QWidget* widget, TColor color);
