#include "ui/autor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/colors.h"
#include "core/credits.h"
#include "core/shutdown.h"
#include "ui/fonts.h"
#include "ui/jpeg_decode.h"
#include "ui_fixtures.h"

namespace {

constexpr int kTick = 50;
const QRgb kBtnFace = 0xFF000000u | ColorToRgb(static_cast<TColor>(0xFF00000F));
const QRgb kActiveBorder = 0xFF000000u | ColorToRgb(static_cast<TColor>(0xFF00000A));

// Text is smoothed: its edge pixels blend the text colour with the band's.
bool IsRedOnBand(QRgb c) {
  return qGreen(c) == qBlue(c) && qRed(c) >= 0xB4 && qGreen(c) <= 0xB4;
}
bool IsRed(QRgb c) {
  return IsRedOnBand(c) && qRed(c) - qGreen(c) > 60;
}
bool IsDark(QRgb c) {
  return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110;
}

struct AboutBox : ::testing::Test, UiContext {
  static void SetUpTestSuite() { InstallFontSubstitutions(); }

  TOautorze box{ctx};

  // Shows the box and lets the (offscreen) window system activate it.
  void Open() {
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  }
  void Ticks(int n) { clock.Advance(std::uint64_t(n) * kTick); }
  const QImage& Strip() const { return box.PaintBox1->Picture(); }
  int LineHeight() const { return QFontMetrics(box.PaintBox1->font()).height(); }
  int Bound() const { return 7 * LineHeight() + 100; }
};

TEST_F(AboutBox, WindowAndControls) {
  EXPECT_EQ(box.objectName(), "Oautorze");
  EXPECT_EQ(box.windowTitle(), "O autorze");
  EXPECT_EQ(box.size(), QSize(305, 195));
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_EQ(box.pos(), QPoint(299, 187));
  EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(box.palette().color(QPalette::Window).rgb(), kBtnFace);

  struct Row {
    QWidget* control;
    const char* name;
    QRect geometry;
  };
  const Row rows[] = {
      {box.Label1, "Label1", {8, 8, 187, 33}},
      {box.Bevel1, "Bevel1", {8, 72, 177, 89}},
      {box.PaintBox1, "PaintBox1", {16, 80, 161, 73}},
      {box.Image1, "Image1", {149, 5, 41, 33}},
      {box.Label2, "Label2", {136, 40, 50, 13}},
      {box.GroupBox1, "GroupBox1", {200, 40, 97, 121}},
      {box.Image2, "Image2", {8, 16, 81, 97}},
      {box.Button1, "Button1", {208, 168, 81, 25}},
  };
  QWidget* previous = nullptr;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(box.findChild<QWidget*>(row.name), row.control);
    EXPECT_EQ(row.control->geometry(), row.geometry);
    // Painting order: each sibling lies above the ones listed before it.
    if (previous && row.control->parentWidget() == &box) {
      const auto children = box.children();
      EXPECT_LT(children.indexOf(previous), children.indexOf(row.control));
    }
    if (row.control->parentWidget() == &box) previous = row.control;
    EXPECT_EQ(row.control->focusPolicy() & Qt::TabFocus,
              row.control == box.Button1 ? Qt::TabFocus : 0);
  }
  EXPECT_EQ(box.Image2->parentWidget(), box.GroupBox1);

  EXPECT_EQ(box.Label1->text(), "Strzalik   ");
  EXPECT_EQ(box.Label2->text(), "ver. 2.2");
  EXPECT_EQ(box.GroupBox1->title(), " Autor ");
  EXPECT_EQ(box.Button1->text(), "&OK");
  EXPECT_FALSE(box.Button1->isDefault());
  EXPECT_FALSE(box.Button1->autoDefault());

  const QFontInfo window(box.font()), strip(box.PaintBox1->font()), title(box.Label1->font()),
      version(box.Label2->font()), group(box.GroupBox1->font());
  EXPECT_EQ(window.family(), "Liberation Sans");
  EXPECT_EQ(window.pixelSize(), 11);
  EXPECT_EQ(strip.family(), "Liberation Sans");
  EXPECT_EQ(title.family(), "Liberation Mono");
  EXPECT_EQ(title.pixelSize(), 29);
  EXPECT_TRUE(title.bold() && title.underline());
  EXPECT_EQ(version.family(), "DejaVu Sans");
  EXPECT_TRUE(version.bold());
  EXPECT_EQ(group.family(), "DejaVu Sans");
  EXPECT_TRUE(group.bold());
  EXPECT_EQ(box.Label1->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0x80));
  EXPECT_EQ(box.Label2->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(box.palette().color(QPalette::WindowText), QColor(Qt::red));

  EXPECT_FALSE(box.Timer1().Enabled());
  EXPECT_EQ(box.Timer1().Interval(), 50u);
  EXPECT_EQ(box.Timer1().Tag(), 0);
}

// A modal window is never left minimised: a window manager that iconifies it
// on request whatever its hints would hide it while it blocks the pad. It is
// shown again as soon as the toolkit has taken in the state, at every showing.
TEST_F(AboutBox, AMinimisedBoxComesBackAtOnce) {
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    Open();
    box.setWindowState(box.windowState() | Qt::WindowMinimized);
    EXPECT_TRUE(box.isMinimized());
    QCoreApplication::processEvents();
    EXPECT_FALSE(box.isMinimized());
    EXPECT_TRUE(box.isVisible());
    box.hide();
  }
}

TEST_F(AboutBox, PictureDecodedIntoImage2) {
  const QPixmap picture = box.Image2->pixmap();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(81, 97));
  EXPECT_EQ(picture.toImage().convertToFormat(QImage::Format_RGB888),
            DecodeJpeg(AuthorPictureJpeg()));
}

TEST_F(AboutBox, DamagedPictureLeavesImage2EmptyAndTheBoxWorking) {
  const QByteArray jpeg = AuthorPictureJpeg();
  box.LoadPicture(jpeg.left(jpeg.size() / 2));
  EXPECT_TRUE(box.Image2->pixmap().isNull());
  Open();
  Ticks(3);
  EXPECT_EQ(box.Timer1().Tag(), 3);
}

// h comes from the window's font as this system renders it (12 with the
// substituted face, 13 on the classic desktop), so the figures follow it:
// the bound is 7 * h + 100 and a later pass takes that many ticks.
TEST_F(AboutBox, ScrollsOneOffsetPerTickAndWrapsToOne) {
  const int bound = Bound();
  RecordProperty("h", LineHeight());
  Open();
  EXPECT_TRUE(box.Timer1().Enabled());
  clock.Advance(kTick - 1);
  EXPECT_EQ(box.Timer1().Tag(), 0);
  clock.Advance(1);  // the first step draws offset 0
  EXPECT_EQ(box.Timer1().Tag(), 1);
  Ticks(bound - 1);  // offsets 1 to bound - 1
  EXPECT_EQ(box.Timer1().Tag(), bound);
  Ticks(1);  // the wrap: nothing drawn, back to 1
  EXPECT_EQ(box.Timer1().Tag(), 1);
  Ticks(bound - 1);  // a later pass: bound - 1 frames and the wrap
  EXPECT_EQ(box.Timer1().Tag(), bound);
  Ticks(1);
  EXPECT_EQ(box.Timer1().Tag(), 1);
}

TEST_F(AboutBox, FramePixels) {
  const int h = LineHeight();
  Open();
  const QImage fresh = Strip();
  for (int y = 0; y < fresh.height(); ++y)
    for (int x = 0; x < fresh.width(); ++x) ASSERT_EQ(fresh.pixel(x, y), kBtnFace);

  QFont bold = box.PaintBox1->font();
  bold.setBold(true);
  const int w0 = QFontMetrics(bold).horizontalAdvance(QString::fromLatin1(CreditLines()[0]));
  const int x0 = (kCreditsStripWidth - w0) / 2;

  Ticks(8);  // offsets 0..7: all lines still below the strip
  EXPECT_EQ(Strip(), fresh);
  Ticks(h);  // up to offset 7 + h: line 0 wholly inside on the bottom rows, line 1 below
  const QImage frame = Strip();
  const int top = 73 - h;
  bool red = false;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      SCOPED_TRACE(testing::Message() << "x " << x << " y " << y);
      const QRgb c = frame.pixel(x, y);
      if (y >= top && x >= x0 && x < x0 + w0) {
        ASSERT_TRUE(IsRedOnBand(c));  // opaque band, red text
        red = red || IsRed(c);
      } else {
        ASSERT_EQ(c, kBtnFace);  // nothing else is drawn or cleared
      }
    }
  }
  EXPECT_TRUE(red);

  Ticks(h);  // line 1, black and regular, now on the bottom rows
  bool dark = false;
  for (int y = top; y < 73; ++y)
    for (int x = 0; x < Strip().width(); ++x) dark = dark || IsDark(Strip().pixel(x, y));
  EXPECT_TRUE(dark);
}

TEST_F(AboutBox, WrapClearsNothing) {
  const int h = LineHeight();
  Open();
  Ticks(Bound());  // offsets 0..bound - 1; line 8 at y = h - 19, partly above the strip
  EXPECT_EQ(box.Timer1().Tag(), Bound());
  const QImage last = Strip();
  // Line 8's lower rows along the top edge, with their text.
  bool text = false;
  for (int y = 0; y < 2 * h - 19; ++y)
    for (int x = 0; x < last.width(); ++x) text = text || IsDark(last.pixel(x, y));
  EXPECT_TRUE(text);

  Ticks(1);  // the wrap
  EXPECT_EQ(box.Timer1().Tag(), 1);
  EXPECT_EQ(Strip(), last);
  Ticks(7);  // offsets 1..7 draw below the strip only
  EXPECT_EQ(Strip(), last);
  Ticks(h);  // up to offset 7 + h: line 0 on the bottom rows, all above kept
  const int top = 73 - h;
  EXPECT_EQ(Strip().copy(0, 0, kCreditsStripWidth, top), last.copy(0, 0, kCreditsStripWidth, top));
  bool red = false;
  for (int y = top; y < 73; ++y)
    for (int x = 0; x < Strip().width(); ++x) red = red || IsRed(Strip().pixel(x, y));
  EXPECT_TRUE(red);
}

TEST_F(AboutBox, Button1StopsTheScrollAndTheNextShowingResumes) {
  Open();
  Ticks(30);
  QTimer::singleShot(0, &box, [&] {
    Ticks(10);
    box.Button1->click();
  });
  EXPECT_EQ(box.exec(), mrCancel);
  EXPECT_FALSE(box.isVisible());
  EXPECT_FALSE(box.Timer1().Enabled());
  EXPECT_EQ(box.Timer1().Tag(), 40);
  Ticks(100);
  EXPECT_EQ(box.Timer1().Tag(), 40);

  Open();
  EXPECT_EQ(box.Timer1().Tag(), 40);
  Ticks(1);
  EXPECT_EQ(box.Timer1().Tag(), 41);
}

TEST_F(AboutBox, EnterOnButton1ClosesAndStops) {
  Open();
  box.Button1->setFocus();
  ASSERT_TRUE(box.Button1->hasFocus());
  QTest::keyClick(box.Button1, Qt::Key_Return);
  EXPECT_FALSE(box.isVisible());
  EXPECT_FALSE(box.Timer1().Enabled());
}

TEST_F(AboutBox, EscLeavesItOpen) {
  Open();
  QTest::keyClick(&box, Qt::Key_Escape);
  QTest::keyClick(box.Button1, Qt::Key_Escape);
  EXPECT_TRUE(box.isVisible());
  EXPECT_TRUE(box.Timer1().Enabled());
}

TEST_F(AboutBox, ClosedThroughTheFrameTheScrollGoesOnHidden) {
  Open();
  Ticks(10);
  QTimer::singleShot(0, &box, [&] { box.close(); });
  EXPECT_EQ(box.exec(), mrCancel);
  EXPECT_FALSE(box.isVisible());
  EXPECT_TRUE(box.Timer1().Enabled());

  const QImage before = Strip();
  Ticks(Bound() - 10);  // offsets 10..bound - 1 drawn while hidden
  EXPECT_EQ(box.Timer1().Tag(), Bound());
  EXPECT_NE(Strip(), before);
  Ticks(1);  // the usual wrap
  EXPECT_EQ(box.Timer1().Tag(), 1);
  Ticks(8);
  EXPECT_EQ(box.Timer1().Tag(), 9);

  // Showing again finds the timer enabled: its phase is kept.
  clock.Advance(30);
  Open();
  clock.Advance(20);
  EXPECT_EQ(box.Timer1().Tag(), 10);
}

TEST_F(AboutBox, SecondActivationNeitherRestartsNorSpeedsUp) {
  Open();
  clock.Advance(30);
  box.FormActivate();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&box, &activate);
  clock.Advance(20);
  EXPECT_EQ(box.Timer1().Tag(), 1);  // still ticking at 50, not 80
  EXPECT_EQ(clock.ActiveCount(), 1u);
  Ticks(10);
  EXPECT_EQ(box.Timer1().Tag(), 11);
}

TEST_F(AboutBox, RefusedTimerIsReportedOnceAndRetriedAfterButton1) {
  clock.SetRefuse(true);
  Open();
  EXPECT_EQ(boxes.errors, std::vector<QString>{"Not enough timers available."});
  EXPECT_TRUE(box.isVisible());
  EXPECT_TRUE(box.Timer1().Enabled());  // counts as enabled though it does not count
  Ticks(5);
  EXPECT_EQ(box.Timer1().Tag(), 0);

  box.close();  // through the frame: the timer stays "enabled", so no new try
  Open();
  EXPECT_EQ(boxes.errors.size(), 1u);

  clock.SetRefuse(false);
  box.Button1->click();  // disables it, so the next showing tries again
  Open();
  Ticks(5);
  EXPECT_EQ(box.Timer1().Tag(), 5);
  EXPECT_EQ(boxes.errors.size(), 1u);
}

TEST_F(AboutBox, ShowingAgainShowsTheBackgroundUntilTheNextStep) {
  Open();
  Ticks(40);
  box.Button1->click();
  Open();
  const QImage strip = Strip();
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) ASSERT_EQ(strip.pixel(x, y), kBtnFace);
}

TEST_F(AboutBox, Screenshot) {
  Open();
  Ticks(60);
  const QImage shot = box.grab().toImage();
  ASSERT_EQ(shot.size(), QSize(305, 195));
  // The strip shows its own picture, the group box the decoded picture.
  EXPECT_EQ(shot.copy(box.PaintBox1->geometry()).convertToFormat(QImage::Format_RGB32),
            Strip().convertToFormat(QImage::Format_RGB32));
  const QRect image2(box.GroupBox1->mapTo(&box, box.Image2->pos()), QSize(81, 97));
  EXPECT_EQ(shot.copy(image2).convertToFormat(QImage::Format_RGB888),
            DecodeJpeg(AuthorPictureJpeg()));
  const QString dir = QCoreApplication::applicationDirPath() + "/../artifacts";
  ASSERT_TRUE(QDir().mkpath(dir));
  EXPECT_TRUE(shot.save(dir + "/about-box.png"));
}

}  // namespace
