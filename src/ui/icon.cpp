/*
 * Builds the icon from compiled-in XPM data; QPixmap needs the application object first.
 */
#include "ui/icon.h"

#include "strzalik_icon.xpm"

QPixmap ProgramIconPixmap() {
  return QPixmap(strzalik_icon_xpm);
}

QIcon ProgramIcon() {
  return QIcon(ProgramIconPixmap());
}
