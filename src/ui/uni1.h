#pragma once
// The pad: the program's main window with its two arrow buttons.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/hover.h"
#include "core/keyrepeat.h"
#include "core/layout.h"
#include "core/on_screen.h"
#include "core/settings.h"
#include "core/target.h"
#include "core/window_menu.h"
#include "ui/context.h"
#include "ui/pad_preview.h"

class QAction;
class TBitBtn;
class TitleBar;

class TForm1 : public QWidget, public PadPreview, public PadPosition {
  Q_OBJECT
 public:
  // The pad draws its own frame and title bar; their metrics are fixed so
  // that the outer size means the same on every window manager.
  static constexpr int FrameWidth = 3;
  static constexpr int BorderWidth = 1;

  explicit TForm1(AppContext& ctx, QWidget* parent = nullptr);
  ~TForm1() override;

  // Runs once, before the pad is shown: target window, settings, timers,
  // then opacity, style, size, menu items, arrow layout and colour.
  void FormCreate();

  // The two modal windows the pad opens; set by the program.
  std::function<void()> ShowKonfiguracja = [] {};
  std::function<void()> ShowOautorze = [] {};
  // The screens' available areas, from Qt unless a test puts its own in.
  std::function<std::vector<ScreenRect>()> ScreenAreas;
  // Brings the pad whole onto the nearest screen when its title bar could
  // not be taken hold of where it is (KeepOnScreen); a good place stays.
  void BringOnScreen();
  // Keep the pad's window off the taskbar whenever it is (re)created.
  void KeepOffTaskbar(bool off) { offTaskbar_ = off; }

  // Why settings are applied; each asks for its own arrow layout and menu.
  enum class ApplyReason {
    Creation,         // FormCreate: the full window menu, every arrow value
    Configuration,    // the dialog's return: left and width only
    DefaultSettings,  // the default-settings command: left, width, height
  };
  // Applies Settings to the pad: opacity, style (with the window menu its
  // new native window needs), key repeat, size, arrows, colour.
  void ApplySettings(ApplyReason reason);

  // Handlers.
  // pressMs: the press's own time on the timer service's clock.
  void wLewoMouseDown(std::uint64_t pressMs) { keys_->MouseDown(Direction::Left, pressMs); }
  void wPrawoMouseDown(std::uint64_t pressMs) { keys_->MouseDown(Direction::Right, pressMs); }
  void wLewoMouseUp() { keys_->MouseUp(Direction::Left); }
  void wPrawoMouseUp() { keys_->MouseUp(Direction::Right); }
  void wLewoMouseMove();
  void wPrawoMouseMove();
  void FormMouseMove();
  void FormClick() { target_.FormClick(); }
  void FormDblClick() { target_.FormDblClick(); }
  int WmMouseActivate(int hitTest, WindowHandle foreground) {
    return target_.WmMouseActivate(hitTest, foreground);
  }
  void Timer1Timer(Timer& sender);
  void WmSystemMenuCommand(unsigned id);
  // An arrow pressed through assistive technology: a click without a mouse.
  void ArrowAccessiblePress(Direction button);
  void Panel1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  // The close query: true when the pad may close. A failed save throws.
  bool FormCloseQuery();

  // Style: stay on top (fsStayOnTop) or normal. A change creates the
  // window anew, which reverts its window menu to the standard items.
  bool StayOnTop() const { return stayOnTop_; }
  void SetStayOnTop(bool onTop);
  // The same widget, at the same place, in a native window made anew (the
  // backend's SetPadRenewal).
  void RenewNativeWindow();
  // A pad window was destroyed (the backend's SetPadDestroyed). When it is
  // the pad's own, by another client, the pad closes as its close box would
  // close it, or, when the close query keeps it, comes back in a new window.
  void PadWindowDestroyed(WindowHandle window);
  void AppendPadMenuItems(WindowMenu::Form form) { menu_.AppendPadMenuItems(form); }
  void ApplyArrowLayout(LayoutValues values);
  // The arrows' accessible names: the keys of the pair in Settings.
  void NameArrows();
  TColor Color() const { return color_; }

  // PadPreview.
  int AlphaBlendValue() const override { return alpha_; }
  void SetAlphaBlendValue(int value) override;
  int PadWidth() const override { return width(); }
  int PadHeight() const override { return height(); }
  void SetPadWidth(int width) override;
  void SetPadHeight(int height) override;
  void SetPadColor(TColor color) override;
  void LayOutArrowsHorizontal() override { ApplyArrowLayout(LayoutValues::LeftWidth); }
  PadPosition& Position() override { return *this; }

  // PadPosition.
  int Left() const override { return x(); }
  int Top() const override { return y(); }
  void SetLeft(int left) override { move(left, y()); }
  void SetTop(int top) override { move(x(), top); }

  // The native window as it is now: Qt may create it anew at a change of
  // style while the widget's own cached id stays as it was.
  WindowHandle Handle() const;

  // Controls, named as the pad's design names them.
  TBitBtn* wPrawo;
  QWidget* Panel1;
  TBitBtn* wlewo2;
  TBitBtn* wlewo1;
  TBitBtn* wPrawo1;
  TBitBtn* wPrawo2;
  TBitBtn* wLewo;
  QObject* MainMenu1;  // holds the two actions; no menu bar is ever shown
  QAction* Konfiguracja1;
  QAction* Oprogramie1;

  // For tests and the program.
  TitleBar* Caption() const { return titleBar_; }
  QWidget* ClientArea() const { return client_; }
  WindowMenu& Menu() { return menu_; }
  ArrowKeys& Keys() { return *keys_; }
  TargetTracker& Target() { return target_; }
  HoverHighlight& Hover() { return hover_; }
  Timer& Timer1() { return *timer1_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TSettings& Settings() { return ctx_.settings.Settings; }
  void KonfiguracjaCommand();
  void UstawieniaDomyslneCommand();
  void DefaultCommand(unsigned id);
  void SetOuterSize(int width, int height);
  void HandleMouse(QObject* watched, QEvent* event);
  void ClientMouseEvent(QEvent* event);
  int HitTestAt(QWidget* widget, const QPoint& globalPos) const;
  void AssignGlyph(Direction button, Glyph glyph);

  AppContext& ctx_;
  TitleBar* titleBar_;
  QWidget* client_;
  WindowMenu menu_;
  TargetTracker target_;
  HoverHighlight hover_;
  std::unique_ptr<ArrowKeys> keys_;
  std::unique_ptr<Timer> timer1_;
  int alpha_ = 255;
  bool stayOnTop_ = false;
  TColor color_ = clAppWorkSpace;
  bool offTaskbar_ = false;
  bool capturing_ = false;     // the primary button is held after a press on the surface
  bool clickPending_ = false;  // its release will be a click
  QPoint placeBeforeModal_;    // the pad cannot be moved while a modal window is open
};
