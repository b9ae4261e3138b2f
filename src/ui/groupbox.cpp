#include "ui/groupbox.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/colors.h"
#include "ui/bitbtn.h"
#include "ui/qcolor.h"

// Integer division: a font 13 pixels high gives 13 / 2 - 1 = 5.
int ClassicGroupBox::FrameTop() const {
  return QFontMetrics(font()).height() / 2 - 1;
}

void ClassicGroupBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics metrics(font());
  const int h = metrics.height();
  // An etched line: the highlight one pixel below and right of the shadow.
  const QRect outer(0, FrameTop(), width() - 1, height() - FrameTop());
  DrawEdge(p, outer.translated(1, 1), ToQColor(clBtnHighlight), ToQColor(clBtnHighlight));
  DrawEdge(p, outer, ToQColor(clBtnShadow), ToQColor(clBtnShadow));
  if (title().isEmpty()) return;
  // The spaces a caption starts or ends with cut the frame line beside it.
  const QRect text(8, 0, metrics.horizontalAdvance(title()), h);
  p.fillRect(text, palette().color(backgroundRole()));
  p.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
