#include "ui/titlebar.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QStyleOptionMenuItem>
#include <QWindow>

#include "core/colors.h"
#include "ui/accessible.h"
#include "ui/bitbtn.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/qcolor.h"
#include "ui/scale.h"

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
// menu's font has a pixel size, so its text is the same). Drawn as a classic
// menu: on the Windows style, whose items, highlight and greyed text are the
// classic ones, with a raised two-pixel edge in the program's 3-D colours
// around the menu colour.
class PadMenuStyle : public QProxyStyle {
 public:
  PadMenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelMenu) {
      painter->fillRect(option->rect, ToQColor(clMenu));
      return;
    }
    if (element == PE_FrameMenu) {
      DrawEdge(*painter, option->rect, ToQColor(cl3DLight), ToQColor(cl3DDkShadow));
      DrawEdge(*painter, option->rect.adjusted(1, 1, -1, -1), ToQColor(clBtnHighlight),
               ToQColor(clBtnShadow));
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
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

// The classic menu's colours: text on the menu colour, the chosen item in
// the highlight colours, greyed items embossed.
QPalette MenuPalette(QPalette palette) {
  palette.setColor(QPalette::Window, ToQColor(clMenu));
  palette.setColor(QPalette::Button, ToQColor(clMenu));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, ToQColor(clMenuText));
    palette.setColor(QPalette::Disabled, role, ToQColor(clBtnShadow));
  }
  palette.setColor(QPalette::Light, ToQColor(clBtnHighlight));
  palette.setColor(QPalette::Highlight, ToQColor(clHighlight));
  palette.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
  return palette;
}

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
  if (button == MinimizeButton && !minimizeOffered_) return {};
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

void TitleBar::SetMinimizeOffered(bool offered) {
  minimizeOffered_ = offered;
  update();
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
  popup->setPalette(MenuPalette(popup->palette()));
  for (const MenuItem& item : menu_.Items()) {
    if (item.separator) {
      popup->addSeparator();
      continue;
    }
    QAction* action = popup->addAction(QString::fromStdString(item.text));
    if (!item.shortcut.empty()) {
      // Shown in the menu's key column, and told to assistive technology as
      // the item's key (its name stays the item's text).
      action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
      action->setShortcutVisibleInContextMenu(true);
    }
    if (item.isDefault) {
      QFont bold = popup->font();
      bold.setBold(true);
      action->setFont(bold);
    }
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
  popup->installEventFilter(this);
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

  // The 32-pixel icon reduced to the device pixels of a 16-pixel square:
  // whole at a factor of 2.
  const qreal ratio = devicePixelRatioF();
  QPixmap icon = ProgramIconPixmap().scaled(QSizeF(IconSize * ratio, IconSize * ratio).toSize(),
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  icon.setDevicePixelRatio(ratio);
  p.drawPixmap(IconRect().topLeft(), icon);

  p.setFont(CaptionFont());
  p.setPen(ToQColor(colors.text));
  const int textLeft = IconRect().right() + 4;
  const int buttonsLeft = ButtonRect(minimizeOffered_ ? MinimizeButton : CloseButton).left();
  const QRect textRect(textLeft, 0, buttonsLeft - Margin - textLeft, CaptionHeight);
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
             p.fontMetrics().elidedText(caption_, Qt::ElideRight, textRect.width()));

  for (int button : {MinimizeButton, CloseButton}) {
    const QRect r = ButtonRect(button);
    if (r.isEmpty()) continue;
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
    IconPress(event->timestamp());
  } else if (const int button = ButtonAt(pos); button != NoButton) {
    pressedButton_ = button;
    update();
  } else {
    // Nothing moves yet: a click that lets go where it went down moves
    // nothing. A move asked of the window manager at the press would
    // outlive a quick release (openbox then drags the pad until the next
    // click), so it is asked only once the pointer moves away.
    captionPressed_ = true;
    pressGlobal_ = event->globalPosition().toPoint();
  }
}

void TitleBar::BeginMove() {
  captionPressed_ = false;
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
  dragOffset_ = pressGlobal_ - window()->pos();
  SetActive(true);
}

bool TitleBar::SecondIconClick(quint64 timestamp) const {
  const quint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  return iconPressed_ && timestamp >= iconPressTime_ && timestamp - iconPressTime_ <= interval;
}

void TitleBar::IconPress(quint64 timestamp) {
  if (SecondIconClick(timestamp)) {
    iconPressed_ = false;
    CloseFromIcon();
    return;
  }
  iconPressed_ = true;
  iconPressTime_ = timestamp;
  closedByPress_ = false;
  OpenMenu();
}

void TitleBar::CloseFromIcon() {
  closedByPress_ = true;
  // Queued: the press may be inside the menu's own handling, and the close
  // question is a modal window with a loop of its own.
  QMetaObject::invokeMethod(
      this, [this] { emit Command(SC_CLOSE); }, Qt::QueuedConnection);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
  auto* popup = qobject_cast<QMenu*>(watched);
  const bool press =
      event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (!popup || !press) return QWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint global = mouse->globalPosition().toPoint();
  if (mouse->button() != Qt::LeftButton || !IconRect().contains(mapFromGlobal(global)) ||
      popup->rect().contains(popup->mapFromGlobal(global)))
    return QWidget::eventFilter(watched, event);
  // The open menu has the mouse, so the second click of a double click on
  // the icon comes to it (as a double click alone): that click closes the
  // window; a later one on the icon only closes the menu, as a classic
  // window menu does.
  popup->setAttribute(Qt::WA_NoMouseReplay);
  popup->close();
  if (SecondIconClick(mouse->timestamp())) CloseFromIcon();
  iconPressed_ = false;
  return true;
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  if (captionPressed_ && (event->buttons() & Qt::LeftButton) &&
      (global - pressGlobal_).manhattanLength() >= QApplication::startDragDistance()) {
    BeginMove();
    if (moving_) return;
  }
  if (dragging_) {
    if (event->buttons() & Qt::LeftButton) window()->move(global - dragOffset_);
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
  // The release came here, so the manager had not taken the pointer yet:
  // left alone, it would take it and move the pad until the next click.
  if (moving_ && event->button() == Qt::LeftButton && endWindowMove_) endWindowMove_();
  EndMove();
  if (event->button() == Qt::LeftButton) captionPressed_ = false;
  if (event->button() == Qt::LeftButton && dragging_) {
    // Where the button was let go, should the last motion not have come.
    window()->move(event->globalPosition().toPoint() - dragOffset_);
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
  // A double click on the window-menu icon closes the window, once: its
  // second press may already have done so.
  if (event->button() == Qt::LeftButton && IconRect().contains(event->position().toPoint())) {
    if (!closedByPress_) CloseFromIcon();
    closedByPress_ = false;
    iconPressed_ = false;
    return;
  }
  mousePressEvent(event);
}
