#pragma once
// A push button that shows a picture (its Glyph) cut into NumGlyphs cells.

#include <QAbstractButton>
#include <QImage>
#include <functional>

class QPainter;

#include "core/arrow_images.h"

// An arrow image as a picture a button can take as its Glyph.
QImage ToQImage(const ArrowImage& image);

// The one-pixel edges of `r` (the pixels it covers, on whole logical pixels
// at any scale): `topLeft` colours the top and left ones, `bottomRight` the
// bottom and right ones. Two of them, outer and inner, make a classic raised
// or sunken edge; one colour for both draws a frame.
void DrawEdge(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight);

// A classic push-button face in the button-face colour filling `r`: raised,
// or sunken while pressed. The title bar's buttons share it.
void DrawButtonFace(QPainter& p, const QRect& r, bool pressed);

class TBitBtn : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TBitBtn(QWidget* parent = nullptr);

  // Keeps a copy. When the width is a whole multiple of the height,
  // NumGlyphs becomes that multiple if it is at most 4, else 1; otherwise
  // NumGlyphs stays. Pixels of the bottom-left pixel's colour are transparent.
  void SetGlyph(const QImage& glyph);
  const QImage& Glyph() const { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n) {
    numGlyphs_ = n;
    update();
  }
  // Cell `index` with the transparent colour cleared; null when there is none.
  QImage Cell(int index) const;

  QSize sizeHint() const override;

  // A press through assistive technology, which brings no mouse events: by
  // default the button's own click, which only signals clicked().
  std::function<void()> AccessiblePress = [this] { click(); };

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage glyph_;
  int numGlyphs_ = 1;
};
