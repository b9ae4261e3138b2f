#include "ui/trackbar.h"

#include <QKeyEvent>

TTrackBar::TTrackBar(Qt::Orientation orientation, int min, int max, int position, QWidget* parent)
    : QSlider(orientation, parent) {
  setRange(min, max);
  setValue(position);
  setSingleStep(1);
  setPageStep(2);
  setTickPosition(QSlider::TicksBothSides);
  // One interval over the whole range: tick marks at the two ends only.
  setTickInterval(max - min);
  // Qt draws a vertical slider with its minimum at the bottom; these have it
  // at the top, and the mouse wheel follows the thumb.
  if (orientation == Qt::Vertical) {
    setInvertedAppearance(true);
    setInvertedControls(true);
  }
}

void TTrackBar::keyPressEvent(QKeyEvent* event) {
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      action = SliderSingleStepSub;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      action = SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = SliderToMinimum;
      break;
    case Qt::Key_End:
      action = SliderToMaximum;
      break;
    default:
      QSlider::keyPressEvent(event);
      return;
  }
  triggerAction(action);
  event->accept();
}
