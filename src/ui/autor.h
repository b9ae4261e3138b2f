#pragma once
// The about box: title, version, icon, a picture and credits that scroll in
// a strip while the box is open.

#include <QDialog>
#include <QImage>
#include <QWidget>

#include "core/timer.h"
#include "ui/context.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The embedded picture of the group box, as stored (a progressive JPEG).
QByteArray AuthorPictureJpeg();

// The credits' surface. It shows a picture of its own that each scroll step
// draws into, since Qt draws only during repaints: pixels a frame leaves
// outside the next frame's band stay until later frames cover them.
class CreditsStrip : public QWidget {
 public:
  explicit CreditsStrip(QWidget* parent);
  QImage& Picture() { return picture_; }
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Being shown is when the window system paints the strip afresh: it then
  // shows the window background until the next step draws on it.
  void showEvent(QShowEvent* event) override;

 private:
  QImage picture_;
};

class TOautorze : public QDialog {
 public:
  // Placed at the first showing, on the pad's monitor.
  void setVisible(bool visible) override;
  explicit TOautorze(AppContext& ctx, QWidget* parent = nullptr);

  // Handlers.
  void FormActivate();
  void Button1Click();
  void Timer1Timer(Timer& sender);

  Timer& Timer1() { return timer1_; }
  // Decodes a JPEG into Image2; a picture that fails leaves Image2 empty.
  void LoadPicture(const QByteArray& jpeg);

  // Esc does nothing: the box has no cancel button.
  void reject() override {}

  QLabel* Label1;
  QLabel* Image1;
  QLabel* Label2;
  QWidget* Bevel1;
  CreditsStrip* PaintBox1;
  QGroupBox* GroupBox1;
  QLabel* Image2;
  QPushButton* Button1;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Ends the showing with the cancel result; the timer is left as it is.
  void CloseBox();
  // Accessible names from the captions, pictures and credit lines.
  void NameControls();

  AppContext& ctx_;
  Timer timer1_;
  bool activatedThisShowing_ = false;
  bool closing_ = false;
  bool placed_ = false;  // given its first place, on the pad's monitor
};
