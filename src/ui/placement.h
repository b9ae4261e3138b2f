#pragma once
// Where the dialogs open the first time. Their design places are laid out for
// one screen; on several monitors they are taken from the top-left corner of
// the monitor the pad is on, so that a dialog opens beside the pad.

#include <QPoint>
#include <QRect>

class QWidget;

// The design place as the same offset from the monitor's top-left corner.
QPoint PlaceOnMonitor(QPoint design, const QRect& monitor);

// The design place on the monitor that holds the pad's centre (the primary
// monitor when none does, or without a pad).
QPoint FirstPlace(QPoint design, const QWidget* pad);
