#include "ui/fonts.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutions() {
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             QStringList() << QStringLiteral("Liberation Sans"));
  QFont::insertSubstitutions(QStringLiteral("Arial"), QStringList()
                                                          << QStringLiteral("Liberation Sans"));
  QFont::insertSubstitutions(QStringLiteral("Courier New"),
                             QStringList() << QStringLiteral("Liberation Mono"));
  QFont::insertSubstitutions(QStringLiteral("Verdana"), QStringList()
                                                            << QStringLiteral("DejaVu Sans"));
}
