// The windows at the desktop's scale. ctest runs these tests once per factor
// (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2, tests/CMakeLists.txt); each case
// looks up what its factor should give. Sizes are measured in the pixels
// the windows render (a grab at the device pixel ratio), as the screen shows
// them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "core/colors.h"
#include "ui/autor.h"
#include "ui/bitbtn.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/konfiguracja.h"
#include "ui/titlebar.h"
#include "ui/uni1.h"
#include "ui_fixtures.h"

namespace {

// What each factor gives, in device pixels: the design's logical sizes
// times the factor, halves rounded up.
struct AtFactor {
  double factor;
  QSize pad;     // the default 124 x 54
  QSize dialog;  // 299 x 334
  QSize about;   // 305 x 195
  QSize arrow;   // a default pad's arrow button, 47 x 22
  // Where a saved place of 700, 500 brings the pad on the offscreen
  // platform's 800 x 800 screen, in logical pixels: kept where the screen's
  // logical size holds its title bar, else moved whole onto it.
  QPoint place;
};
constexpr AtFactor kFactors[] = {
    {1, {124, 54}, {299, 334}, {305, 195}, {47, 22}, {700, 500}},
    {1.25, {155, 68}, {374, 418}, {381, 244}, {59, 28}, {640 - 124, 500}},
    {1.5, {186, 81}, {449, 501}, {458, 293}, {71, 33}, {533 - 124, 533 - 54}},
    {2, {248, 108}, {598, 668}, {610, 390}, {94, 44}, {400 - 124, 400 - 54}},
};

double Factor() {
  return QGuiApplication::primaryScreen()->devicePixelRatio();
}

const AtFactor* Expected() {
  for (const AtFactor& row : kFactors)
    if (std::abs(row.factor - Factor()) < 1e-9) return &row;
  return nullptr;
}

QString Plain(QString text) {
  return text.remove(QLatin1Char('&'));
}

// Every caption of the window whose text is wider or taller than the room
// its control gives it, named; empty when all fit.
std::vector<std::string> ClippedCaptions(QWidget* window) {
  std::vector<std::string> clipped;
  auto report = [&](QWidget* w, const QString& text, QSize need, QSize room) {
    if (need.width() > room.width() || need.height() > room.height())
      clipped.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " +
                        std::to_string(need.width()) + "x" + std::to_string(need.height()) +
                        ", has " + std::to_string(room.width()) + "x" +
                        std::to_string(room.height()));
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QFontMetrics metrics(w->font());
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
      // Blanks that end a caption only make room (for the icon over them).
      const QString text = label->text().trimmed();
      const QSize need = label->wordWrap()
                             ? QSize(0, label->heightForWidth(label->contentsRect().width()))
                             : QSize(metrics.horizontalAdvance(text), metrics.height());
      report(w, text, need, label->contentsRect().size());
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
      // The room the style gives the text beside the box, as it draws it.
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
      report(w, box->text(), QSize(metrics.horizontalAdvance(Plain(box->text())), metrics.height()),
             room.size());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      // The text beside its image, as the style lays them out.
      const int image = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
      const QSize need(metrics.horizontalAdvance(Plain(button->text())) + image + 6,
                       metrics.height());
      report(w, button->text(), need, button->size());
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      // The classic group box writes its caption 8 pixels in.
      report(w, group->title(), QSize(8 + metrics.horizontalAdvance(group->title()), 0),
             group->size());
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      int width = 0;
      for (int i = 0; i < tabs->count(); ++i) width += tabs->tabRect(i).width();
      report(w, "the tabs", QSize(width, 0), tabs->parentWidget()->size());
    }
  }
  return clipped;
}

class Scale : public ::testing::Test, public UiContext {
 protected:
  static void SetUpTestSuite() { InstallFontSubstitutions(); }
  void SetUp() override {
    row = Expected();
    ASSERT_NE(row, nullptr) << "no sizes for the factor " << Factor();
    Settings = TSettings{};
    pad = std::make_unique<TForm1>(ctx);
    pad->FormCreate();  // no settings file: 124 x 54
    pad->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pad.get()));
  }
  // A grab at the window's device pixel ratio: the pixels it shows.
  static QSize DeviceSize(QWidget* w) { return w->grab().size(); }

  const AtFactor* row = nullptr;
  std::unique_ptr<TForm1> pad;
};

TEST_F(Scale, EveryWindowIsItsDesignTimesTheFactor) {
  EXPECT_DOUBLE_EQ(pad->devicePixelRatioF(), row->factor);
  EXPECT_EQ(pad->size(), QSize(124, 54)) << "the settings' size stays logical";
  EXPECT_EQ(DeviceSize(pad.get()), row->pad);

  TFormKonfiguracja dialog(ctx, *pad, pad.get());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The scale is the fonts' one growth: their logical resolution stays the
  // design's, so the dialog's own scaling for another resolution stays off.
  EXPECT_EQ(dialog.logicalDpiY(), 96);
  EXPECT_EQ(dialog.font().pixelSize(), 11);
  EXPECT_EQ(DeviceSize(&dialog), row->dialog);

  TOautorze about(ctx, pad.get());
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_EQ(DeviceSize(&about), row->about);
}

TEST_F(Scale, NoCaptionIsClipped) {
  // The pad's caption, between its icon and its Minimize button.
  TitleBar* bar = pad->Caption();
  const int room = bar->MinimizeButtonRect().left() - 2 - (bar->IconRect().right() + 4);
  EXPECT_LE(QFontMetrics(TitleBar::CaptionFont()).horizontalAdvance(pad->windowTitle()), room);

  TFormKonfiguracja dialog(ctx, *pad, pad.get());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  for (int page = 0; page < dialog.PageControl1->count(); ++page) {
    dialog.PageControl1->setCurrentIndex(page);
    QApplication::processEvents();
  }
  EXPECT_EQ(ClippedCaptions(&dialog), std::vector<std::string>{});

  TOautorze about(ctx, pad.get());
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_EQ(ClippedCaptions(&about), std::vector<std::string>{});

  // A message box: its text and its buttons in the one program face, fitting.
  QtBoxes real(QStringLiteral("Strzalik"));
  real.SetOwner(pad.get());
  std::vector<std::string> clippedInBox;
  std::set<int> pixelSizes;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    clippedInBox = ClippedCaptions(box);
    for (QWidget* w : box->findChildren<QWidget*>())
      if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w))
        pixelSizes.insert(w->font().pixelSize());
    box->buttons().first()->click();
  });
  real.Confirm(QStringLiteral("Czy na pewno chcesz wyjść z programu?"));
  EXPECT_EQ(clippedInBox, std::vector<std::string>{});
  EXPECT_EQ(pixelSizes, std::set<int>{11});
}

// The settings' place is logical: read against the screens' logical areas,
// and saved as it was read (or as it was kept on the screen), never in the
// screen's pixels.
TEST_F(Scale, ThePlaceIsKeptAndSavedInLogicalPixels) {
  std::ofstream(folder.IniPath()) << "[MainForm]\nx=700\ny=500\n";
  pad = std::make_unique<TForm1>(ctx);
  pad->FormCreate();
  EXPECT_EQ(pad->pos(), row->place);
  settings.SaveSettings(*pad);
  std::ifstream in(folder.IniPath());
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string expected =
      "\nx=" + std::to_string(row->place.x()) + "\ny=" + std::to_string(row->place.y()) + "\n";
  EXPECT_NE(saved.find(expected), std::string::npos) << saved;
}

// The arrows: their buttons' sizes, and the 16-pixel arrow drawn in whole
// device pixels of its own colours (an enlarged bitmap smoothed would show
// blends), each design pixel a factor-by-factor block at a whole factor.
TEST_F(Scale, ArrowsAreTheirSizeAndSharp) {
  const QRgb black = 0xFF000000u, white = 0xFFFFFFFFu;
  const QRgb face = 0xFF000000u | ColorToRgb(clBtnFace);
  for (TBitBtn* arrow : {pad->wLewo, pad->wPrawo}) {
    SCOPED_TRACE(arrow->objectName().toStdString());
    const QImage image = arrow->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.size(), row->arrow);
    // The glyph's square, centred, less the buttons' two-pixel edges.
    const int side = int(std::ceil(16 * row->factor));
    const QRect glyph((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    int blacks = 0, whites = 0;
    std::set<QRgb> others;
    for (int y = glyph.top(); y <= glyph.bottom(); ++y)
      for (int x = glyph.left(); x <= glyph.right(); ++x) {
        const QRgb c = image.pixel(x, y);
        if (c == black)
          ++blacks;
        else if (c == white)
          ++whites;
        else if (c != face)
          others.insert(c);
      }
    EXPECT_TRUE(others.empty()) << others.size() << " blended colours, first " << std::hex
                                << (others.empty() ? 0 : *others.begin());
    // 28 outline and 28 fill pixels in the design.
    const double area = row->factor * row->factor;
    if (row->factor == std::floor(row->factor)) {
      EXPECT_EQ(blacks, 28 * area);
      EXPECT_EQ(whites, 28 * area);
    } else {  // each design pixel one to ceil(factor) squared device pixels
      const double most = 28 * std::pow(std::ceil(row->factor), 2);
      EXPECT_TRUE(blacks >= 28 && blacks <= most) << blacks;
      EXPECT_TRUE(whites >= 28 && whites <= most) << whites;
    }
  }
}

// A button's one-pixel edges lie on whole device pixels at every factor: its
// outermost rows and columns are the edge's colours, not the face beside a
// line that straddles two device pixels.
TEST_F(Scale, ButtonEdgesReachTheOutermostPixels) {
  const QRgb highlight = 0xFF000000u | ColorToRgb(clBtnHighlight);
  const QRgb darkShadow = 0xFF000000u | ColorToRgb(cl3DDkShadow);
  const QImage image = pad->wLewo->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int right = image.width() - 1, bottom = image.height() - 1;
  // The bottom and right edges run the whole length; the top and left ones
  // stop short of them (one logical pixel: up to ceil(factor) device pixels).
  const int corner = int(std::ceil(row->factor));
  std::vector<std::string> wrong;
  auto expect = [&](int x, int y, QRgb color, const char* edge) {
    if (image.pixel(x, y) != color)
      wrong.push_back(std::string(edge) + " at " + std::to_string(x) + "," + std::to_string(y));
  };
  for (int x = 0; x <= right; ++x) {
    if (x <= right - corner) expect(x, 0, highlight, "top");
    expect(x, bottom, darkShadow, "bottom");
  }
  for (int y = 0; y <= bottom; ++y) {
    if (y <= bottom - corner) expect(0, y, highlight, "left");
    expect(right, y, darkShadow, "right");
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " pixels off their edge, first " << wrong.front();
}

// The caption's icon is the 32-pixel program icon reduced to 16 logical
// pixels: at 200 % each of its pixels shows as it is.
TEST_F(Scale, CaptionIconAtTheScreensResolution) {
  if (row->factor != 2) GTEST_SKIP() << "only a factor of 2 maps the icon pixel for pixel";
  const QImage bar = pad->Caption()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage icon = ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  const QPoint at = pad->Caption()->IconRect().topLeft() * 2;
  int opaque = 0, differ = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) {
      if (qAlpha(icon.pixel(x, y)) != 255) continue;
      ++opaque;
      if ((bar.pixel(at.x() + x, at.y() + y) | 0xFF000000u) != icon.pixel(x, y)) ++differ;
    }
  ASSERT_GT(opaque, 500);
  EXPECT_EQ(differ, 0);
}

// The about box's icon at 200 %: each of the icon's pixels a block of two by
// two screen pixels, as it is, not smoothed.
TEST_F(Scale, AboutBoxIconAtTheScreensResolution) {
  if (row->factor != 2) GTEST_SKIP() << "only a whole factor maps the icon in whole blocks";
  TOautorze about(ctx, pad.get());
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  const QImage shown = about.Image1->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage icon = ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  // The label centres nothing: the picture stands at its top left.
  int opaque = 0, differ = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) {
      if (qAlpha(icon.pixel(x, y)) != 255) continue;
      ++opaque;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          if ((shown.pixel(2 * x + dx, 2 * y + dy) | 0xFF000000u) != icon.pixel(x, y)) ++differ;
    }
  ASSERT_GT(opaque, 500);
  EXPECT_EQ(differ, 0);
}

TEST_F(Scale, CreditsAreDrawnAtTheScreensResolution) {
  TOautorze about(ctx, pad.get());
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  about.FormActivate();                                     // as its activation does
  for (int tick = 0; tick < 40; ++tick) clock.Advance(50);  // line 0 inside from offset 20
  ASSERT_EQ(about.Timer1().Tag(), 40);
  const QImage& strip = about.PaintBox1->Picture();
  EXPECT_DOUBLE_EQ(strip.devicePixelRatio(), row->factor);
  EXPECT_EQ(strip.size(),
            QSize(int(std::ceil(161 * row->factor)), int(std::ceil(73 * row->factor))));
  // The red title line is on the strip, in the screen's pixels (smoothed
  // text: its edges blend red with the band's grey).
  int red = 0;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) {
      const QRgb c = strip.pixel(x, y);
      if (qGreen(c) == qBlue(c) && qRed(c) >= 0xB4 && qRed(c) - qGreen(c) > 60) ++red;
    }
  EXPECT_GT(red, 40 * row->factor * row->factor);
}

// A dialog whose design place would put its buttons off a small screen is
// moved onto it, at each showing; one that fits stays where it was put.
TEST_F(Scale, DialogsAreKeptOnTheMonitor) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  TOautorze about(ctx, pad.get());
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  const QRect frame = about.frameGeometry();
  EXPECT_TRUE(area.contains(frame))
      << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
      << " on " << area.width() << "x" << area.height();
  // The design's place (299, 187) when the box fits there with its frame.
  if (area.contains(QRect(QPoint(299, 187), frame.size()))) {
    EXPECT_EQ(frame.topLeft(), QPoint(299, 187));
  }
  about.hide();
  about.move(area.right() - 10, area.bottom() - 10);
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_TRUE(area.contains(about.frameGeometry()));

  TFormKonfiguracja dialog(ctx, *pad, pad.get());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QRect ok(dialog.OK->mapToGlobal(QPoint(0, 0)), dialog.OK->size());
  if (dialog.frameGeometry().height() <= area.height()) {
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
  } else {  // taller than the screen: its top edge at the screen's
    EXPECT_EQ(dialog.frameGeometry().top(), area.top());
  }
  EXPECT_LE(ok.right(), area.right());
}

}  // namespace
