#pragma once
// The classic group box: an etched frame whose top line runs through the
// middle of the caption, the caption at 8 pixels from the left on a patch of
// the box's background. The controls inside are placed by their design
// positions, so the frame never crosses the first of them.

#include <QGroupBox>

class ClassicGroupBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

  // The row of the frame's top (shadow) line, from the caption's font.
  int FrameTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
