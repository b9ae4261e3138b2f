#pragma once
// A slider with the keyboard of the window system's track bar: Left/Up one
// step towards Min, Right/Down one step towards Max, Page Up/Page Down two
// steps, Home and End to the ends. A vertical one has Min at the top.
// Setting the value clamps it and signals valueChanged only on a real change
// (QSlider's own rule), which is what the dialog's OnChange handlers rely on.
// Drawn as a classic track bar.

#include <QSlider>
#include <vector>

class TTrackBar : public QSlider {
  Q_OBJECT
 public:
  // thumbLength: the thumb's size across the channel.
  TTrackBar(Qt::Orientation orientation, int min, int max, int position, QWidget* parent = nullptr,
            int thumbLength = 20);

  QRect ThumbRect() const;
  QRect ChannelRect() const;
  // The tick marks: on both sides of the channel at its two ends.
  std::vector<QRect> TickRects() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};
