/*
 * Shifts a design point by the chosen monitor's origin, or returns it unchanged when Qt reports no
 * screen.
 */
#include "ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint PlaceOnMonitor(QPoint design, const QRect& monitor) {
  // A monitor at (1920, 0) turns design (100, 50) into (2020, 50).
  return monitor.topLeft() + design;
}

QPoint FirstPlace(QPoint design, const QWidget* pad) {
  QScreen* screen = pad ? QGuiApplication::screenAt(pad->frameGeometry().center()) : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? PlaceOnMonitor(design, screen->geometry()) : design;
}
