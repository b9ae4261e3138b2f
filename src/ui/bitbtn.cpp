#include "ui/bitbtn.h"

#include <QPainter>

#include "core/colors.h"
#include "ui/accessible.h"
#include "ui/qcolor.h"
#include "ui/scale.h"

namespace {

// The classic three-dimensional colours of a push button.
const QColor ButtonFace = ToQColor(clBtnFace);
const QColor ButtonHighlight = ToQColor(clBtnHighlight);
const QColor ButtonLight = ToQColor(cl3DLight);
const QColor ButtonShadow = ToQColor(clBtnShadow);
const QColor ButtonDarkShadow = ToQColor(cl3DDkShadow);

// The image with every pixel of its bottom-left pixel's colour made
// transparent, as the button draws it.
QImage WithTransparentColor(const QImage& source) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull() || image.height() == 0) return image;
  const QRgb key = image.pixel(0, image.height() - 1) | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] | 0xFF000000u) == key) line[x] = qRgba(0, 0, 0, 0);
  }
  return image;
}

// A disabled button with a single cell shows it embossed: its shape in the
// highlight colour, offset by one pixel, under the same shape in shadow.
QImage Embossed(const QImage& cell) {
  QImage result(cell.size() + QSize(1, 1), QImage::Format_ARGB32);
  result.fill(Qt::transparent);
  QPainter p(&result);
  for (const auto& [offset, color] :
       {std::pair{QPoint(1, 1), ButtonHighlight}, std::pair{QPoint(0, 0), ButtonShadow}}) {
    QImage shape = cell;
    QPainter s(&shape);
    s.setCompositionMode(QPainter::CompositionMode_SourceIn);
    s.fillRect(shape.rect(), color);
    s.end();
    p.drawImage(offset, shape);
  }
  return result;
}

}  // namespace

void DrawEdge(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight) {
  // Filled, not stroked: a scaled pen straddles device pixels, and the
  // outermost row would show the face behind it.
  p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

QImage ToQImage(const ArrowImage& image) {
  QImage result(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) result.setPixel(x, y, 0xFF000000u | image.At(x, y));
  return result;
}

void DrawButtonFace(QPainter& p, const QRect& r, bool pressed) {
  p.fillRect(r, ButtonFace);
  if (pressed) {
    DrawEdge(p, r, ButtonDarkShadow, ButtonHighlight);
    DrawEdge(p, r.adjusted(1, 1, -1, -1), ButtonShadow, ButtonLight);
  } else {
    DrawEdge(p, r, ButtonHighlight, ButtonDarkShadow);
    DrawEdge(p, r.adjusted(1, 1, -1, -1), ButtonLight, ButtonShadow);
  }
}

TBitBtn::TBitBtn(QWidget* parent) : QAbstractButton(parent) {
  // Before any setter: the first accessibility event fixes the interface.
  InstallAccessibility();
  // Clicking an arrow button must leave the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
}

void TBitBtn::SetGlyph(const QImage& glyph) {
  glyph_ = glyph.copy();
  if (glyph_.height() > 0 && glyph_.width() > 0 && glyph_.width() % glyph_.height() == 0) {
    const int multiple = glyph_.width() / glyph_.height();
    numGlyphs_ = multiple <= 4 ? multiple : 1;
  }
  update();
}

QImage TBitBtn::Cell(int index) const {
  if (glyph_.isNull() || numGlyphs_ < 1) return {};
  const int cellWidth = glyph_.width() / numGlyphs_;
  if (index >= numGlyphs_ || cellWidth == 0) return {};
  return WithTransparentColor(glyph_).copy(index * cellWidth, 0, cellWidth, glyph_.height());
}

QSize TBitBtn::sizeHint() const {
  return {75, 25};
}

void TBitBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const bool pressed = isDown();
  DrawButtonFace(p, r, pressed);

  QImage cell = Cell(0);
  if (cell.isNull()) return;
  if (!isEnabled()) cell = numGlyphs_ >= 2 ? Cell(1) : Embossed(cell);
  QPoint at((r.width() - cell.width()) / 2, (r.height() - cell.height()) / 2);
  if (pressed) at += QPoint(1, 1);
  p.drawImage(at, BlockScaled(cell, devicePixelRatioF()));
}
