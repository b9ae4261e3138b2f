#pragma once
// The pad's own title bar: the program icon (a click opens the window menu,
// a double click closes), the caption (a drag moves the window, a right
// click opens the menu at the pointer), and Minimize and Close buttons. The
// pad is frameless to the window manager, so its outer size means the same on
// every desktop.

#include <QWidget>
#include <functional>

#include "core/window_menu.h"

class QMenu;
class QStyle;

class TitleBar : public QWidget {
  Q_OBJECT
 public:
  // The classic caption: 18 pixels of caption and a line of the face colour.
  static constexpr int CaptionHeight = 18;
  static constexpr int Height = CaptionHeight + 1;

  TitleBar(const QString& caption, WindowMenu& menu, QWidget* parent = nullptr);
  // The caption's font.
  static QFont CaptionFont();

  // Builds the popup from the menu's items as they are now. Exposed for tests.
  QMenu* BuildMenu();
  // Opens the window menu below the icon (as a click on the icon does).
  void OpenMenu();
  QRect IconRect() const;
  // Empty while Minimize is not offered.
  QRect MinimizeButtonRect() const;
  // Whether the bar offers Minimize: not where the session cannot minimize
  // the window (the caption then takes the button's room).
  void SetMinimizeOffered(bool offered);
  QRect CloseButtonRect() const;
  // The painted parts that assistive technology offers as buttons.
  enum class Part { Icon, Minimize, Close };
  QRect PartRect(Part part) const;
  // What a click on the part does: the icon opens the window menu, the
  // buttons send their command (queued).
  void Click(Part part);
  // Asked at each press on the caption: whether the window manager moves the
  // window; where it does not, the title bar moves it with the pointer.
  void SetWindowManagerMoves(std::function<bool()> moves) {
    windowManagerMoves_ = std::move(moves);
  }
  // Called when a move the window manager was asked for must end: the
  // button was let go before the manager took the pointer.
  void SetEndWindowMove(std::function<void()> end) { endWindowMove_ = std::move(end); }
  // Active colours or inactive ones. On X11 the pad is never the active
  // window: the caption is active only while its menu is open or it moves.
  bool Active() const { return active_; }
  void SetActive(bool active);

 signals:
  // An item of the window menu was chosen, or a title-bar button pressed
  // (SC_MINIMIZE, SC_CLOSE).
  void Command(unsigned id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Watches the open window menu for a second click on the icon.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString caption_;
  WindowMenu& menu_;
  int pressedButton_ = 0;  // 0 none, 1 minimize, 2 close
  bool minimizeOffered_ = true;
  std::function<bool()> windowManagerMoves_ = [] { return true; };
  std::function<void()> endWindowMove_;
  bool dragging_ = false;  // the window follows the pointer
  QPoint dragOffset_;      // the pointer's place in the window
  // The left button went down on the caption and is held; no move yet.
  bool captionPressed_ = false;
  QPoint pressGlobal_;  // where it went down, on the screen
  // The last left press on the icon, for telling a double click.
  bool iconPressed_ = false;
  quint64 iconPressTime_ = 0;
  bool closedByPress_ = false;  // that press's double click closed the window
  bool active_ = false;
  bool moving_ = false;          // the window manager is moving the pad
  QStyle* menuStyle_ = nullptr;  // the window menu's, at the pad's scale

  QRect ButtonRect(int button) const;
  int ButtonAt(const QPoint& pos) const;
  void PopUpMenuAt(const QPoint& globalPos);
  void EndMove();
  // Starts moving the window once the pointer has left the press's place.
  void BeginMove();
  // A left press on the icon at that time: the second of a double click
  // closes the window, any other opens the window menu.
  void IconPress(quint64 timestamp);
  // A left press at that time is the second of a double click on the icon.
  bool SecondIconClick(quint64 timestamp) const;
  void CloseFromIcon();
};
