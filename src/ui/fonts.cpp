/*
 * Registers replacements for Windows faces in Qt's process-wide substitution table, builds fonts
 * that still carry the Windows names, and colours control text. Qt consults the table when it
 * resolves a font, so the substitutions belong before the first text is measured or drawn.
 */
#include "ui/fonts.h"

#include <QStringList>
#include <QWidget>

#include "ui/qcolor.h"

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

QFont Face(const char* family, int pixels, bool bold, bool underline) {
  QFont font{QString::fromLatin1(family)};
  // Pixels, not points: ScaleForDisplay multiplies pixelSize(), which is -1 for a font sized in
  // points.
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(false);
  font.setUnderline(underline);
  return font;
}

QFont ProgramFont() {
  return Face("MS Sans Serif", 11);
}

void SetTextColor(QWidget* widget, TColor color) {
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    // Both roles are set because labels draw with WindowText and edit boxes with Text.
    palette.setColor(group, QPalette::WindowText, ToQColor(color));
    palette.setColor(group, QPalette::Text, ToQColor(color));
  }
  widget->setPalette(palette);
}
