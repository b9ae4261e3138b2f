#include "ui/scale.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "core/on_screen.h"

void UseDesktopScale() {
  // Rounding 1.25 to 1 would leave a 125 % desktop with windows of 100 %,
  // and 1.5 to 2 would make them a third too large; the frame lines that an
  // uneven factor draws one or two pixels wide are the lesser cost.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

namespace {

QSize DeviceSize(QSize size, qreal ratio) {
  return {static_cast<int>(std::ceil(size.width() * ratio)),
          static_cast<int>(std::ceil(size.height() * ratio))};
}

// An icon drawn anew at each size it is asked for.
class VectorIconEngine : public QIconEngine {
 public:
  VectorIconEngine(QSize design, std::function<void(QPainter&)> paint)
      : design_(design), paint_(std::move(paint)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->save();
    painter->translate(rect.topLeft());
    painter->scale(qreal(rect.width()) / design_.width(), qreal(rect.height()) / design_.height());
    paint_(*painter);
    painter->restore();
  }
  // Never larger than the design, as a picture's icon: a larger room shows
  // it at its own size, centred.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (size.width() >= design_.width() && size.height() >= design_.height()) return design_;
    return design_.scaled(size, Qt::KeepAspectRatio);
  }
  // Asked for in device pixels when the screen's ratio is above 1.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return pixmap;
  }
  QIconEngine* clone() const override { return new VectorIconEngine(design_, paint_); }

 private:
  QSize design_;
  std::function<void(QPainter&)> paint_;
};

}  // namespace

QIcon VectorIcon(QSize design, std::function<void(QPainter&)> paint) {
  return QIcon(new VectorIconEngine(design, std::move(paint)));
}

QImage BlockScaled(const QImage& image, qreal ratio) {
  if (image.isNull() || ratio == 1) return image;
  QImage scaled =
      image.scaled(DeviceSize(image.size(), ratio), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

QImage ImageAt(QSize size, qreal ratio, const QColor& color) {
  QImage image(DeviceSize(size, ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(color);
  return image;
}

std::vector<ScreenRect> AvailableAreas() {
  std::vector<ScreenRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->availableGeometry();
    areas.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return areas;
}

QPoint KeptOnMonitor(const QRect& frame) {
  const std::vector<ScreenRect> areas = AvailableAreas();
  const ScreenRect window{frame.x(), frame.y(), frame.width(), frame.height()};
  const ScreenPoint place = KeepOnScreen(window, {0, 0, frame.width(), frame.height()}, areas);
  return {place.x, place.y};
}
