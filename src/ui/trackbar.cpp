#include "ui/trackbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include "core/colors.h"
#include "ui/bitbtn.h"
#include "ui/qcolor.h"

namespace {

constexpr int kChannel = 4;  // the channel's width across the slider
constexpr int kTick = 3;     // a tick mark's length

// Room left free at each end of the channel, beyond the thumb's half.
constexpr int kEndRoom = 4;

// The classic thumb: 11 pixels along the channel, `thickness` across it. Its
// travel keeps clear of the control's ends, as a classic track bar's does, so
// the end ticks of two bars that meet at a corner (the page "Rozmiar") stand
// apart instead of running into each other.
class ThumbStyle : public QProxyStyle {
 public:
  explicit ThumbStyle(int thickness) : thickness_(thickness) {}
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider || (part != SC_SliderGroove && part != SC_SliderHandle))
      return QProxyStyle::subControlRect(control, option, part, widget);
    QStyleOptionSlider inset = *slider;
    inset.rect = slider->orientation == Qt::Horizontal
                     ? slider->rect.adjusted(kEndRoom, 0, -kEndRoom, 0)
                     : slider->rect.adjusted(0, kEndRoom, 0, -kEndRoom);
    return QProxyStyle::subControlRect(control, &inset, part, widget);
  }
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_SliderLength) return 11;
    if (metric == PM_SliderThickness || metric == PM_SliderControlThickness) return thickness_;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int thickness_;
};

}  // namespace

TTrackBar::TTrackBar(Qt::Orientation orientation, int min, int max, int position, QWidget* parent,
                     int thumbLength)
    : QSlider(orientation, parent) {
  auto* style = new ThumbStyle(thumbLength);
  style->setParent(this);
  setStyle(style);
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

QRect TTrackBar::ThumbRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect TTrackBar::ChannelRect() const {
  // From the thumb's middle at one end to its middle at the other, through
  // the thumb's middle across.
  const QRect thumb = ThumbRect();
  const QPoint centre = thumb.center();
  if (orientation() == Qt::Horizontal) {
    const int half = thumb.width() / 2;
    return {kEndRoom + half, centre.y() - kChannel / 2, width() - 2 * (kEndRoom + half), kChannel};
  }
  const int half = thumb.height() / 2;
  return {centre.x() - kChannel / 2, kEndRoom + half, kChannel, height() - 2 * (kEndRoom + half)};
}

std::vector<QRect> TTrackBar::TickRects() const {
  // Two pixels clear of the thumb on either side, kTick long.
  const QRect channel = ChannelRect();
  const QRect thumb = ThumbRect();
  std::vector<QRect> ticks;
  for (int end : {0, 1}) {
    if (orientation() == Qt::Horizontal) {
      const int x = end == 0 ? channel.left() : channel.right();
      ticks.emplace_back(x, thumb.top() - 2 - kTick, 1, kTick);
      ticks.emplace_back(x, thumb.bottom() + 3, 1, kTick);
    } else {
      const int y = end == 0 ? channel.top() : channel.bottom();
      ticks.emplace_back(thumb.left() - 2 - kTick, y, kTick, 1);
      ticks.emplace_back(thumb.right() + 3, y, kTick, 1);
    }
  }
  return ticks;
}

void TTrackBar::paintEvent(QPaintEvent*) {
  // Drawn as the window system's track bar: a sunken, empty channel, a
  // raised thumb, and tick marks on both sides at the two ends.
  QPainter p(this);
  const QRect channel = ChannelRect();
  p.fillRect(channel, ToQColor(clBtnFace));
  DrawEdge(p, channel, ToQColor(clBtnShadow), ToQColor(clBtnHighlight));
  DrawEdge(p, channel.adjusted(1, 1, -1, -1), ToQColor(cl3DDkShadow), ToQColor(cl3DLight));

  for (const QRect& tick : TickRects()) p.fillRect(tick, ToQColor(clBlack));

  DrawButtonFace(p, ThumbRect(), false);
  if (hasFocus()) {
    // The focus is shown as a dotted rectangle around the whole control.
    QPen dotted(ToQColor(clBlack), 1, Qt::DotLine);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}
