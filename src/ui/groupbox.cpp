/*
 * Paints the group box by hand, with no call to the style: two offset rectangles make the etched
 * frame, then the caption covers part of its top line.
 */
#include "ui/groupbox.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/colors.h"
#include "ui/qcolor.h"

// Integer division: a font 13 pixels high gives 13 / 2 - 1 = 5.
int ClassicGroupBox::FrameTop() const {
  return QFontMetrics(font()).height() / 2 - 1;
}

void ClassicGroupBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics metrics(font());
  const int h = metrics.height();
  const QRect outer(0, FrameTop(), width() - 1, height() - FrameTop());
  p.setBrush(Qt::NoBrush);
  p.setPen(ToQColor(clBtnHighlight));
  // Highlight first, one pixel right and down, so the shadow rectangle drawn next wins where they
  // cross.
  p.drawRect(outer.translated(1, 1).adjusted(0, 0, -1, -1));
  p.setPen(ToQColor(clBtnShadow));
  p.drawRect(outer.adjusted(0, 0, -1, -1));
  if (title().isEmpty()) return;
  // The spaces a caption starts or ends with cut the frame line beside it.
  const QRect text(8, 0, metrics.horizontalAdvance(title()), h);
  p.fillRect(text, palette().color(backgroundRole()));
  p.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
