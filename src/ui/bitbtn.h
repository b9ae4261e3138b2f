#pragma once
// A push button that shows a picture (its Glyph) cut into NumGlyphs cells.

#include <QAbstractButton>
#include <QImage>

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
  void SetNumGlyphs(int n) { numGlyphs_ = n; update(); }
  // The cell drawn in the normal and pressed states (the first one), as shown.
  QImage ShownCell() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage glyph_;
  int numGlyphs_ = 1;
};
