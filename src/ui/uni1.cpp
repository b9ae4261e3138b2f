#include "ui/uni1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "core/arrow_images.h"
#include "core/colors.h"
#include "core/event_time.h"
#include "core/shutdown.h"
#include "core/strings.h"
#include "ui/accessible.h"
#include "ui/bitbtn.h"
#include "ui/guard.h"
#include "ui/icon.h"
#include "ui/qcolor.h"
#include "ui/scale.h"
#include "ui/titlebar.h"

namespace {

RepeatSettings RepeatFrom(const TSettings& s) {
  return {s.AutomatycznaRepetycja, static_cast<std::uint32_t>(s.IleCzekac),
          static_cast<std::uint32_t>(s.SzybkoscPowtorzen)};
}

TBitBtn* MakeButton(QWidget* parent, const char* name, QRect geometry, const ArrowImage& glyph,
                    bool visible) {
  auto* button = new TBitBtn(parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  button->SetGlyph(ToQImage(glyph));
  button->setFocusPolicy(Qt::NoFocus);  // not a tab stop; the pad never takes the focus
  button->setVisible(visible);
  return button;
}

// How much of the caption, past the icon, must be on a screen for the pad to
// be dragged.
constexpr int kCaptionStretch = 32;

// The design's client size, before the settings replace it.
constexpr int kDesignClientWidth = 315;
constexpr int kDesignClientHeight = 123;

}  // namespace

TForm1::TForm1(AppContext& ctx, QWidget* parent)
    : QWidget(parent, ctx.platform.PadWindowFlags(false)),
      ctx_(ctx),
      target_(ctx.platform),
      hover_([this](Direction button, Glyph glyph) { AssignGlyph(button, glyph); }) {
  // The image holders and the design's menu bar are never shown; a screen
  // reader must not offer them. First, as the first accessibility event
  // (any setter's) fixes the interface.
  ExposeShownChildrenOnly(this);
  ScreenAreas = AvailableAreas;
  setObjectName("Form1");
  setWindowTitle("Strzalik 2.1");
  // Named also while minimised, when Qt would give the empty icon text.
  setAccessibleName(windowTitle());
  setWindowIcon(ProgramIcon());
  setAttribute(Qt::WA_ShowWithoutActivating);
  QFont font("MS Sans Serif");
  font.setPixelSize(9);
  setFont(font);
  move(346, 373);

  titleBar_ = new TitleBar(windowTitle(), menu_, this);
  titleBar_->setObjectName("TitleBar");
  titleBar_->SetWindowManagerMoves([this] { return ctx_.platform.WindowManagerMoves(Handle()); });
  titleBar_->SetEndWindowMove([this] { ctx_.platform.EndWindowMove(Handle()); });
  // Nothing is offered that would do nothing.
  titleBar_->SetMinimizeOffered(ctx_.platform.PadCanMinimize());
  menu_.SetMinimizable(ctx_.platform.PadCanMinimize());
  connect(titleBar_, &TitleBar::Command, this,
          [this](unsigned id) { Guarded(ctx_.boxes, [&] { WmSystemMenuCommand(id); }); });

  client_ = new QWidget(this);
  ExposeShownChildrenOnly(client_);
  client_->setObjectName("ClientArea");
  client_->setAutoFillBackground(true);
  client_->setMouseTracking(true);
  client_->setAttribute(Qt::WA_NoMousePropagation);  // its events are the pad's own once
  client_->installEventFilter(this);

  // Controls in their creation order; a later one lies above an earlier one.
  const QPoint origin(BorderWidth, BorderWidth);
  wPrawo = MakeButton(client_, "wPrawo", QRect(origin + QPoint(213, 2), QSize(46, 119)),
                      NormalRightArrow(), true);
  Panel1 = new QWidget(client_);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(QRect(origin, QSize(17, 25)));
  Panel1->setAutoFillBackground(true);
  wlewo2 = MakeButton(client_, "wlewo2", QRect(origin + QPoint(24, 72), QSize(33, 25)),
                      HighlightedLeftStrip(), false);
  wlewo1 = MakeButton(client_, "wlewo1", QRect(origin + QPoint(24, 40), QSize(33, 25)),
                      NormalLeftArrow(), false);
  wPrawo1 = MakeButton(client_, "wPrawo1", QRect(origin + QPoint(176, 40), QSize(33, 25)),
                       NormalRightArrow(), false);
  wPrawo2 = MakeButton(client_, "wPrawo2", QRect(origin + QPoint(176, 72), QSize(33, 25)),
                       HighlightedRightArrow(), false);
  wLewo = MakeButton(client_, "wLewo", QRect(origin + QPoint(56, 2), QSize(46, 119)),
                     NormalLeftArrow(), true);
  for (auto [button, direction] : {std::pair{wLewo, Direction::Left}, {wPrawo, Direction::Right}}) {
    button->setAccessibleDescription(QString::fromUtf8(
        "Puszczenie przycisku wysyła klawisz; przytrzymanie powtarza go, gdy repetycja jest "
        "włączona."));
    button->AccessiblePress = [this, direction] {
      Guarded(ctx_.boxes, [&] { ArrowAccessiblePress(direction); });
    };
  }
  NameArrows();
  for (QWidget* w : {static_cast<QWidget*>(wPrawo), Panel1, static_cast<QWidget*>(wLewo)}) {
    w->setMouseTracking(true);
    // Moves over a control are the control's own; they never reach the surface.
    w->setAttribute(Qt::WA_NoMousePropagation);
    w->installEventFilter(this);
  }
  titleBar_->setAttribute(Qt::WA_NoMousePropagation);
  titleBar_->installEventFilter(this);
  installEventFilter(this);  // presses on the frame

  // The design's main menu: its items are never visible, so no menu bar
  // shows. A real menu bar would cost start-up time (its style icons load
  // image plugins) for nothing on screen.
  MainMenu1 = new QObject(this);
  MainMenu1->setObjectName("MainMenu1");
  Konfiguracja1 = new QAction("&Konfiguracja...", MainMenu1);
  Konfiguracja1->setObjectName("Konfiguracja1");
  Konfiguracja1->setVisible(false);
  Oprogramie1 = new QAction("&O programie...", MainMenu1);
  Oprogramie1->setObjectName("Oprogramie1");
  Oprogramie1->setVisible(false);

  SetOuterSize(kDesignClientWidth + 2 * FrameWidth,
               kDesignClientHeight + 2 * FrameWidth + TitleBar::Height);
  SetPadColor(clAppWorkSpace);

  timer1_ = std::make_unique<Timer>(ctx_.timers);
  timer1_->SetInterval(500);
  timer1_->SetOnTimer([this](Timer& sender) { Timer1Timer(sender); });
  // Built here, not in FormCreate, so a press after a failed FormCreate
  // still finds the keys.
  keys_ = std::make_unique<ArrowKeys>(ctx_.timers, ctx_.platform, RepeatFrom(Settings()));
  // Queued: by then the pad's window has been handed to a remaining screen.
  connect(
      qGuiApp, &QGuiApplication::screenRemoved, this, [this] { BringOnScreen(); },
      Qt::QueuedConnection);
  ctx_.platform.SetPadRenewal([this] { RenewNativeWindow(); });
  ctx_.platform.SetPadDestroyed([this](WindowHandle window) { PadWindowDestroyed(window); });
}

TForm1::~TForm1() {
  ctx_.platform.SetPadRenewal(nullptr);
  ctx_.platform.SetPadDestroyed(nullptr);
}

void TForm1::FormCreate() {
  target_.FormCreate();
  ctx_.settings.LoadSettings(*this);
  ApplySettings(ApplyReason::Creation);
  // The settings file keeps the saved place until the next save.
  BringOnScreen();
}

void TForm1::BringOnScreen() {
  const int gripWidth =
      std::min(titleBar_->IconRect().right() + 1 + kCaptionStretch, titleBar_->width());
  const ScreenRect grip{titleBar_->x(), titleBar_->y(), gripWidth, TitleBar::CaptionHeight};
  const std::vector<ScreenRect> areas = ScreenAreas();
  const ScreenPoint place = KeepOnScreen({x(), y(), width(), height()}, grip, areas);
  if (place.x != x() || place.y != y()) move(place.x, place.y);
}

void TForm1::ApplySettings(ApplyReason reason) {
  const TSettings& s = Settings();
  SetAlphaBlendValue(s.Przezroczystosc & 0xFF);
  if (s.NaWierzchu != stayOnTop_) {
    SetStayOnTop(s.NaWierzchu);
    // A window made anew after creation gets the short form, once per change.
    if (reason != ApplyReason::Creation) AppendPadMenuItems(WindowMenu::Form::Short);
  }
  keys_->SetRepeat(RepeatFrom(s));
  keys_->SetKeys(KeyPairOf(s.Klawisze));
  NameArrows();
  SetPadWidth(s.szerokosc);
  SetPadHeight(s.wysokosc);
  // Creation's own step, in its place between the size and the arrows.
  if (reason == ApplyReason::Creation) AppendPadMenuItems(WindowMenu::Form::Full);
  switch (reason) {
    case ApplyReason::Creation:
      ApplyArrowLayout(LayoutValues::All);
      break;
    case ApplyReason::Configuration:
      ApplyArrowLayout(LayoutValues::LeftWidth);
      break;
    case ApplyReason::DefaultSettings:
      ApplyArrowLayout(LayoutValues::LeftWidthHeight);
      break;
  }
  SetPadColor(s.Kolor);
}

void TForm1::SetAlphaBlendValue(int value) {
  if (value == alpha_) return;
  alpha_ = value;
  setWindowOpacity(value / 255.0);
}

void TForm1::SetStayOnTop(bool onTop) {
  if (onTop == stayOnTop_) return;
  stayOnTop_ = onTop;
  const bool visible = isVisible();
  setWindowFlags(ctx_.platform.PadWindowFlags(onTop));
  // The native window is created anew and starts with the standard menu.
  menu_.Revert();
  if (!visible) return;
  show();
  // Qt makes the new native window during show, after the show event.
  if (offTaskbar_) ctx_.platform.SetSkipTaskbar(Handle());
  ctx_.platform.PadWindowShown(Handle(), stayOnTop_);
}

void TForm1::RenewNativeWindow() {
  QWindow* window = windowHandle();
  if (!window || !isVisible()) return;
  // Restored by the window manager (from its taskbar) before the toolkit
  // may have read it. Cleared on the old window: a new one made minimized
  // would be mapped by the toolkit's own restore, through the manager,
  // before the backend could mark it, and the manager would keep it.
  if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
  hide();
  window->destroy();
  show();
}

void TForm1::PadWindowDestroyed(WindowHandle window) {
  if (window != Handle() || !isVisible()) return;  // a renewal's old window
  bool closing = false;
  Guarded(ctx_.boxes, [&] { closing = FormCloseQuery(); });
  if (closing) {
    ctx_.terminate();
    return;
  }
  RenewNativeWindow();
}

void TForm1::SetPadWidth(int width) {
  SetOuterSize(width, height());
}
void TForm1::SetPadHeight(int height) {
  SetOuterSize(width(), height);
}

void TForm1::SetOuterSize(int width, int height) {
  const int oldInner = client_->height() - 2 * BorderWidth;
  setFixedSize(width, height);  // the user cannot resize the pad
  titleBar_->setGeometry(FrameWidth, FrameWidth, this->width() - 2 * FrameWidth, TitleBar::Height);
  client_->setGeometry(FrameWidth, FrameWidth + TitleBar::Height, this->width() - 2 * FrameWidth,
                       this->height() - 2 * FrameWidth - TitleBar::Height);
  // Anchored to top and bottom: the arrow buttons grow with the pad.
  const int delta = (client_->height() - 2 * BorderWidth) - oldInner;
  if (oldInner > 0 && delta != 0)
    for (TBitBtn* b : {wPrawo, wLewo}) b->resize(b->width(), b->height() + delta);
}

void TForm1::ApplyArrowLayout(LayoutValues values) {
  const ArrowLayout layout = LayOutArrows(width(), height());
  auto place = [&](TBitBtn* button, const ArrowPlace& p) {
    QRect g = button->geometry();
    g.moveLeft(BorderWidth + p.left);
    g.setWidth(p.width);
    if (values != LayoutValues::LeftWidth) g.setHeight(p.height);
    if (values == LayoutValues::All) g.moveTop(BorderWidth + p.top);
    button->setGeometry(g);
  };
  place(wLewo, layout.wLewo);
  place(wPrawo, layout.wPrawo);
}

void TForm1::SetPadColor(TColor color) {
  color_ = color;
  for (QWidget* w : {client_, Panel1}) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    w->setPalette(palette);
  }
}

void TForm1::AssignGlyph(Direction button, Glyph glyph) {
  TBitBtn* holder = nullptr;
  switch (glyph) {
    case Glyph::NormalLeft:
      holder = wlewo1;
      break;
    case Glyph::HighlightStrip:
      holder = wlewo2;
      break;
    case Glyph::NormalRight:
      holder = wPrawo1;
      break;
    case Glyph::HighlightRight:
      holder = wPrawo2;
      break;
  }
  (button == Direction::Left ? wLewo : wPrawo)->SetGlyph(holder->Glyph());
}

void TForm1::wLewoMouseMove() {
  timer1_->Resume();  // a highlight needs the tick that takes it away
  hover_.wLewoMouseMove(Settings().AktywnoscKlawiszy);
}

void TForm1::wPrawoMouseMove() {
  timer1_->Resume();
  hover_.wPrawoMouseMove(Settings().AktywnoscKlawiszy);
}

void TForm1::FormMouseMove() {
  target_.FormMouseMove(Handle());
  hover_.FormMouseMove();
}

void TForm1::Timer1Timer(Timer&) {
  const QPoint pointer = QCursor::pos();
  const QRect bounds = frameGeometry();
  // With nothing to watch the tick rests until the pointer enters the pad,
  // so an idle pad never wakes.
  if (!hover_.Timer1Timer(pointer.x(), pointer.y(),
                          {bounds.x(), bounds.y(), bounds.width(), bounds.height()}))
    timer1_->Park();
}

void TForm1::WmSystemMenuCommand(unsigned id) {
  // Each identifier is tested on its own, and every command then goes on to
  // the default handling, which means nothing for the program's own.
  if (id == CmdKonfiguracja) KonfiguracjaCommand();
  if (id == CmdOProgramie) ShowOautorze();
  if (id == CmdUstawieniaDomyslne) UstawieniaDomyslneCommand();
  DefaultCommand(id);
}

void TForm1::KonfiguracjaCommand() {
  ShowKonfiguracja();
  ApplySettings(ApplyReason::Configuration);
}

void TForm1::UstawieniaDomyslneCommand() {
  SetTop(DefaultTop);
  SetLeft(DefaultLeft);
  Settings() = CommandDefaultSettings();
  ApplySettings(ApplyReason::DefaultSettings);
}

void TForm1::DefaultCommand(unsigned id) {
  switch (id) {
    case SC_MINIMIZE:
      if (!ctx_.platform.PadCanMinimize()) break;
      ctx_.platform.PadMinimizing(Handle());
      showMinimized();
      break;
    case SC_RESTORE:
      showNormal();
      break;
    case SC_CLOSE:
      close();
      break;
    case SC_MOVE:
      ctx_.platform.StartKeyboardMove(Handle());
      break;
    default:
      break;
  }
}

void TForm1::ArrowAccessiblePress(Direction button) {
  // No pointer crossed the pad to say where the user works: that is the
  // foreground window, unless the pad has it, which then hands it back.
  target_.FormMouseMove(Handle());
  keys_->MouseDown(button);
  keys_->MouseUp(button);
}

void TForm1::NameArrows() {
  const ArrowNames names = ArrowNamesOf(KeyPairOf(Settings().Klawisze));
  wLewo->setAccessibleName(QString::fromStdString(names.left));
  wPrawo->setAccessibleName(QString::fromStdString(names.right));
}

void TForm1::Panel1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (button == Qt::RightButton && (modifiers & Qt::ControlModifier)) ShowOautorze();
}

bool TForm1::FormCloseQuery() {
  return CloseQuery(
      Settings(),
      [this](const std::string& text) { return ctx_.boxes.Confirm(QString::fromStdString(text)); },
      [this] { ctx_.settings.SaveSettings(*this); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Refused until the query allows it, so a failed save keeps the pad open.
  // The pad is not hidden: the loop ends and the program closes its windows.
  event->ignore();
  Guarded(ctx_.boxes, [this] {
    if (FormCloseQuery()) ctx_.terminate();
  });
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (offTaskbar_) ctx_.platform.SetSkipTaskbar(Handle());
  ctx_.platform.PadWindowShown(Handle(), stayOnTop_);
}

WindowHandle TForm1::Handle() const {
  const QWindow* window = windowHandle();
  return static_cast<WindowHandle>(window ? window->winId() : winId());
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange)
    menu_.SetMinimized(windowState() & Qt::WindowMinimized);
  QWidget::changeEvent(event);
}

void TForm1::paintEvent(QPaintEvent*) {
  // A classic raised window frame around the title bar and client area, in
  // the face colour of the arrow buttons.
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, ToQColor(clBtnFace));
  DrawEdge(p, r, ToQColor(cl3DLight), ToQColor(cl3DDkShadow));
  DrawEdge(p, r.adjusted(1, 1, -1, -1), ToQColor(clBtnHighlight), ToQColor(clBtnShadow));
}

int TForm1::HitTestAt(QWidget* widget, const QPoint& globalPos) const {
  if (widget == this) return HTBORDER;
  if (widget == titleBar_ || titleBar_->isAncestorOf(widget)) {
    const QPoint pos = titleBar_->mapFromGlobal(globalPos);
    if (titleBar_->IconRect().contains(pos)) return HTSYSMENU;
    if (titleBar_->MinimizeButtonRect().contains(pos)) return HTMINBUTTON;
    if (titleBar_->CloseButtonRect().contains(pos)) return HTCLOSE;
    return HTCAPTION;
  }
  return HTCLIENT;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Blocked while a modal window of the program is open, and then not held
  // above other programs' windows.
  if (watched == this && event->type() == QEvent::WindowBlocked) {
    placeBeforeModal_ = pos();
    ctx_.platform.SetModalWindowOpen(true);
  } else if (watched == this && event->type() == QEvent::Enter) {
    Guarded(ctx_.boxes, [this] { timer1_->Resume(); });
  } else if (watched == this && event->type() == QEvent::WindowUnblocked) {
    ctx_.platform.SetModalWindowOpen(false);
    // The change of role reaches the toolkit's idea of the place only later;
    // a change of style at once after the modal window would use a stale one.
    move(placeBeforeModal_);
  }
  Guarded(ctx_.boxes, [&] { HandleMouse(watched, event); });
  return QWidget::eventFilter(watched, event);
}

void TForm1::HandleMouse(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  const QEvent::Type type = event->type();
  std::uint64_t eventMs = 0;
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
      type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) {
    // Requests made on behalf of this event carry its own time stamp, so
    // none has to ask the window system for the time.
    const auto stamp = static_cast<std::uint32_t>(static_cast<QInputEvent*>(event)->timestamp());
    ctx_.platform.SetInputTime(stamp);
    eventMs = EventTimeOnClock(ctx_.timers.Now(), stamp);
  }
  if (widget && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
    // A press on the pad while another window is in the foreground is first
    // a mouse activation, as the window system would send it.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int hitTest = HitTestAt(widget, mouse->globalPosition().toPoint());
    const WindowHandle foreground = ctx_.platform.GetForegroundWindow();
    if (foreground != Handle())
      WmMouseActivate(hitTest, foreground);
    else if (hitTest == HTCLIENT && widget != client_)
      target_.HandBack();  // the surface's own click hands it back at the release
  }
  if (watched == wLewo || watched == wPrawo) {
    const bool left = watched == wLewo;
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:  // the second press of a double click
        left ? wLewoMouseDown(eventMs) : wPrawoMouseDown(eventMs);
        break;
      case QEvent::MouseButtonRelease:
        left ? wLewoMouseUp() : wPrawoMouseUp();
        break;
      case QEvent::MouseMove:
        left ? wLewoMouseMove() : wPrawoMouseMove();
        break;
      default:
        break;
    }
  } else if (watched == Panel1 && type == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    Panel1MouseDown(mouse->button(), mouse->modifiers());
  } else if (watched == client_) {
    ClientMouseEvent(event);
  }
}

void TForm1::ClientMouseEvent(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
      type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint pos = mouse->position().toPoint();
  const bool primary = mouse->button() == Qt::LeftButton;
  switch (type) {
    case QEvent::MouseMove: {
      // While the primary button holds the capture every move counts; else
      // only moves over the surface itself (Qt also grabs for the other
      // buttons, which the pad does not).
      const bool overSurface = client_->rect().contains(pos) && !client_->childAt(pos);
      if (capturing_ || overSurface) FormMouseMove();
      break;
    }
    case QEvent::MouseButtonPress:
      if (primary) capturing_ = clickPending_ = true;
      break;
    case QEvent::MouseButtonDblClick:
      if (primary) {
        capturing_ = true;
        clickPending_ = false;  // the second press of a double click gives no click
        FormDblClick();
      }
      break;
    case QEvent::MouseButtonRelease:
      if (primary) {
        capturing_ = false;
        const bool click = clickPending_ && client_->rect().contains(pos);
        clickPending_ = false;
        if (click) FormClick();
      }
      break;
    default:
      break;
  }
}
