#pragma once
// The program icon: 32 x 32, 16 colours, with a transparency mask.

#include <QIcon>
#include <QPixmap>

QPixmap ProgramIconPixmap();
QIcon ProgramIcon();
