#include "ui/fonts.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutions() {
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans"});
  QFont::insertSubstitutions("Courier New", {"Liberation Mono"});
  QFont::insertSubstitutions("Verdana", {"DejaVu Sans"});
}
