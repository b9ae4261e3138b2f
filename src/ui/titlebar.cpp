#include "ui/titlebar.h"

#include <QImage>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QWindow>

#include "core/colors.h"
#include "ui/accessible.h"
#include "ui/bitbtn.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/qcolor.h"

namespace {

// The caption's colours: the gradient runs from the caption colour at the
// left to its gradient colour at the right.
struct CaptionColors {
  TColor start, end, text;
};
constexpr CaptionColors ActiveColors{clActiveCaption, clGradientActiveCaption, clCaptionText};
constexpr CaptionColors InactiveColors{clInactiveCaption, clGradientInactiveCaption,
                                       clInactiveCaptionText};

constexpr int IconSize = 16;
constexpr int ButtonWidth = 16;
constexpr int ButtonHeight = 14;
constexpr int Margin = 2;
constexpr int NoButton = 0;
constexpr int MinimizeButton = 1;
constexpr int CloseButton = 2;

// The glyphs of the caption buttons, black on the button face.
void DrawMinimizeGlyph(QPainter& p, const QRect& r) {
  p.fillRect(QRect(r.left() + 4, r.bottom() - 4, 6, 2), Qt::black);
}

void DrawCloseGlyph(QPainter& p, const QRect& r) {
  const int left = r.left() + 4;
  const int top = r.top() + 3;
  for (int i = 0; i < 7; ++i) {
    // Two pixels wide, as the classic close cross.
    p.fillRect(QRect(left + i, top + i, 2, 1), Qt::black);
    p.fillRect(QRect(left + 6 - i, top + i, 2, 1), Qt::black);
  }
}

// Font metrics at 96 dots per inch, whatever the screen's resolution.
QFontMetrics MetricsAt96(const QFont& font) {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    return image;
  }();
  return QFontMetrics(font, &device);
}

// The style of the pad's window menu, which is drawn in the pad's 96-dpi
// pixels at any resolution: the style scales its margins, marks and columns
// by the dpi of the font metrics it is handed, given here at 96 dpi (the
// menu's font has a pixel size, so its text is the same).
class PadMenuStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      const QStyleOptionMenuItem at96 = At96(*item, item->font);
      return QProxyStyle::pixelMetric(metric, &at96, widget);
    }
    if (option && option->type != QStyleOption::SO_Default)
      return QProxyStyle::pixelMetric(metric, option, widget);
    QStyleOption plain;
    if (option)
      plain = *option;
    else if (widget)
      plain.initFrom(widget);
    const QStyleOption at96 = At96(plain, widget ? widget->font() : QFont());
    return QProxyStyle::pixelMetric(metric, &at96, widget);
  }
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      const QStyleOptionMenuItem at96 = At96(*item, item->font);
      return QProxyStyle::sizeFromContents(type, &at96, size, widget);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      const QStyleOptionMenuItem at96 = At96(*item, item->font);
      QProxyStyle::drawControl(element, &at96, painter, widget);
    } else {
      QProxyStyle::drawControl(element, option, painter, widget);
    }
  }

 private:
  template <typename Option>
  static Option At96(Option option, const QFont& font) {
    option.fontMetrics = MetricsAt96(font);
    return option;
  }
};

}  // namespace

QFont TitleBar::CaptionFont() {
  return Face("Arial", 11, true);
}

TitleBar::TitleBar(const QString& caption, WindowMenu& menu, QWidget* parent)
    : QWidget(parent), caption_(caption), menu_(menu) {
  // Before any setter: the first accessibility event fixes the interface.
  InstallAccessibility();
  setFixedHeight(Height);
  setObjectName(QStringLiteral("TitleBar"));
  setAccessibleName(caption);
}

QRect TitleBar::IconRect() const {
  return {1, (CaptionHeight - IconSize) / 2, IconSize, IconSize};
}

QRect TitleBar::ButtonRect(int button) const {
  const int top = (CaptionHeight - ButtonHeight) / 2;
  // Close stands at the right edge; Minimize keeps a small gap to it, as a
  // classic caption has no Maximize button between them here.
  const int closeLeft = width() - Margin - ButtonWidth;
  const int left = button == CloseButton ? closeLeft : closeLeft - Margin - ButtonWidth;
  return {left, top, ButtonWidth, ButtonHeight};
}

QRect TitleBar::MinimizeButtonRect() const {
  return ButtonRect(MinimizeButton);
}

QRect TitleBar::CloseButtonRect() const {
  return ButtonRect(CloseButton);
}

QRect TitleBar::PartRect(Part part) const {
  switch (part) {
    case Part::Icon:
      return IconRect();
    case Part::Minimize:
      return MinimizeButtonRect();
    case Part::Close:
      return CloseButtonRect();
  }
  return {};
}

void TitleBar::Click(Part part) {
  if (part == Part::Icon) {
    OpenMenu();
    return;
  }
  const unsigned id = part == Part::Close ? SC_CLOSE : SC_MINIMIZE;
  // Queued: a screen reader that pressed the button waits for its answer,
  // which a modal window opened by the command (the close question) would
  // otherwise hold back until that window closed.
  QMetaObject::invokeMethod(
      this, [this, id] { emit Command(id); }, Qt::QueuedConnection);
}

int TitleBar::ButtonAt(const QPoint& pos) const {
  if (ButtonRect(CloseButton).contains(pos)) return CloseButton;
  if (ButtonRect(MinimizeButton).contains(pos)) return MinimizeButton;
  return NoButton;
}

QMenu* TitleBar::BuildMenu() {
  auto* popup = new QMenu(this);
  if (!menuStyle_) {
    menuStyle_ = new PadMenuStyle;
    menuStyle_->setParent(this);
  }
  popup->setStyle(menuStyle_);
  popup->setObjectName(QStringLiteral("WindowMenu"));
  popup->setFont(ProgramFont());
  for (const MenuItem& item : menu_.Items()) {
    if (item.separator) {
      popup->addSeparator();
      continue;
    }
    QAction* action = popup->addAction(QString::fromStdString(item.text));
    action->setData(item.id);
    action->setEnabled(item.enabled);
    const unsigned id = item.id;
    // Queued: the command arrives once the menu has closed, as a window-menu
    // command does. One that opens a modal window would otherwise run its
    // loop inside the menu's own click, which deletes the menu under it.
    connect(
        action, &QAction::triggered, this, [this, id] { emit Command(id); }, Qt::QueuedConnection);
  }
  return popup;
}

void TitleBar::PopUpMenuAt(const QPoint& globalPos) {
  QMenu* popup = BuildMenu();
  // Built afresh for every opening, so it always shows the menu as it is now;
  // deleted once the event loop is back from whatever the chosen item did.
  connect(popup, &QMenu::aboutToHide, popup, &QObject::deleteLater);
  // The pad is never the active window here; its caption shows the active
  // colours while its window menu is open, as a classic window's does.
  connect(popup, &QMenu::aboutToHide, this, [this] { SetActive(false); });
  SetActive(true);
  popup->popup(globalPos);
}

void TitleBar::OpenMenu() {
  PopUpMenuAt(mapToGlobal(QPoint(IconRect().left(), height())));
}

void TitleBar::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  update();
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const CaptionColors& colors = active_ ? ActiveColors : InactiveColors;
  // Below the caption, one line of the window's face colour parts it from
  // the client area.
  p.fillRect(QRect(0, CaptionHeight, width(), Height - CaptionHeight), ToQColor(clBtnFace));
  QLinearGradient gradient(0, 0, width(), 0);
  gradient.setColorAt(0, ToQColor(colors.start));
  gradient.setColorAt(1, ToQColor(colors.end));
  p.fillRect(QRect(0, 0, width(), CaptionHeight), gradient);

  p.drawPixmap(IconRect(), ProgramIconPixmap().scaled(IconSize, IconSize, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation));

  p.setFont(CaptionFont());
  p.setPen(ToQColor(colors.text));
  const int textLeft = IconRect().right() + 4;
  const QRect textRect(textLeft, 0, ButtonRect(MinimizeButton).left() - Margin - textLeft,
                       CaptionHeight);
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
             p.fontMetrics().elidedText(caption_, Qt::ElideRight, textRect.width()));

  for (int button : {MinimizeButton, CloseButton}) {
    const QRect r = ButtonRect(button);
    const bool pressed = pressedButton_ == button;
    DrawButtonFace(p, r, pressed);
    const QRect glyph = pressed ? r.translated(1, 1) : r;
    if (button == MinimizeButton)
      DrawMinimizeGlyph(p, glyph);
    else
      DrawCloseGlyph(p, glyph);
  }
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    if (ButtonAt(pos) == NoButton) PopUpMenuAt(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (IconRect().contains(pos)) {
    OpenMenu();
  } else if (const int button = ButtonAt(pos); button != NoButton) {
    pressedButton_ = button;
    update();
  } else {
    // The window manager moves the pad from here on where it can; otherwise
    // the pad follows the pointer while the button is held, as a classic
    // caption does. Active while it moves: the pointer coming back to the bar
    // once the window manager has let go ends that, or the release.
    QWindow* handle = window()->windowHandle();
    if (handle && windowManagerMoves_() && handle->startSystemMove()) {
      SetActive(true);
      moving_ = true;
      return;
    }
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - window()->pos();
    SetActive(true);
  }
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    if (event->buttons() & Qt::LeftButton)
      window()->move(event->globalPosition().toPoint() - dragOffset_);
    return;
  }
  EndMove();
  QWidget::mouseMoveEvent(event);
}

bool TitleBar::event(QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) EndMove();
  return QWidget::event(event);
}

void TitleBar::EndMove() {
  if (!moving_) return;
  moving_ = false;
  SetActive(false);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  EndMove();
  if (event->button() == Qt::LeftButton && dragging_) {
    dragging_ = false;
    SetActive(false);
  }
  if (event->button() != Qt::LeftButton || pressedButton_ == NoButton) return;
  const int pressed = pressedButton_;
  pressedButton_ = NoButton;
  update();
  // As with any push button, letting go outside it cancels the press.
  if (ButtonAt(event->position().toPoint()) != pressed) return;
  emit Command(pressed == CloseButton ? SC_CLOSE : SC_MINIMIZE);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click on the window-menu icon closes the window.
  if (event->button() == Qt::LeftButton && IconRect().contains(event->position().toPoint()))
    emit Command(SC_CLOSE);
  else
    mousePressEvent(event);
}
