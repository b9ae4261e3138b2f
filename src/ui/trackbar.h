#pragma once
// A slider with the keyboard of the window system's track bar: Left/Up one
// step towards Min, Right/Down one step towards Max, Page Up/Page Down two
// steps, Home and End to the ends. A vertical one has Min at the top.
// Setting the value clamps it and signals valueChanged only on a real change
// (QSlider's own rule), which is what the dialog's OnChange handlers rely on.

#include <QSlider>

class TTrackBar : public QSlider {
  Q_OBJECT
 public:
  TTrackBar(Qt::Orientation orientation, int min, int max, int position, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
