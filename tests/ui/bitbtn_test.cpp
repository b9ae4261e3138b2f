#include "ui/bitbtn.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/arrow_images.h"

namespace {

constexpr QRgb Face = 0xFFF0F0F0;

QImage Solid(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(TBitBtn, NumGlyphsFollowsTheWholeMultipleRule) {
  const struct {
    int width, height, before, after;
  } cases[] = {
      {16, 16, 3, 1}, {32, 16, 1, 2}, {48, 16, 1, 3},
      {64, 16, 1, 4}, {80, 16, 3, 1},  // five or more cells count as one
      {20, 16, 3, 3},                  // not a whole multiple: unchanged
      {8, 16, 2, 2},                   // narrower than high: unchanged
      {0, 0, 2, 2},                    // no picture: unchanged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.width).arg(c.height).toStdString());
    TBitBtn button;
    button.SetNumGlyphs(c.before);
    button.SetGlyph(c.width ? Solid(c.width, c.height) : QImage());
    EXPECT_EQ(button.NumGlyphs(), c.after);
  }
}

TEST(TBitBtn, KeepsItsOwnCopyOfTheGlyph) {
  QImage source = ToQImage(NormalLeftArrow());
  TBitBtn button;
  button.SetGlyph(source);
  source.fill(Qt::red);
  EXPECT_EQ(button.Glyph(), ToQImage(NormalLeftArrow()));
}

// Where the button shows its cell when drawn `width` x `height`.
QPoint CellOrigin(int width, int height, bool pressed) {
  return QPoint((width - 16) / 2, (height - 16) / 2) + (pressed ? QPoint(1, 1) : QPoint());
}

// The shot shows `expected` (a 16 x 16 arrow) at `at`, with its lime pixels
// showing the button face.
void ExpectArrowAt(const QImage& shot, QPoint at, const ArrowImage& expected) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t pixel = expected.At(x, y);
      const QRgb want = pixel == TransparentColor ? Face : (0xFF000000u | pixel);
      ASSERT_EQ(shot.pixel(at + QPoint(x, y)), want) << "cell pixel " << x << "," << y;
    }
  }
}

// The 32 x 16 strip shows its first cell (the highlighted arrow) both when
// up and when held down, the second cell only when disabled; a single image
// given afterwards is shown as the only cell again.
TEST(TBitBtn, DrawsTheFirstCellUpAndDownCentredOnTheFace) {
  TBitBtn button;
  button.resize(47, 22);
  button.SetGlyph(ToQImage(HighlightedLeftStrip()));
  ASSERT_EQ(button.NumGlyphs(), 2);

  ArrowImage highlighted{16, 16, {}};
  const ArrowImage strip = HighlightedLeftStrip();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) highlighted.pixels.push_back(strip.At(x, y));
  const struct {
    const char* name;
    bool down;
    bool enabled;
    ArrowImage shows;
  } cases[] = {
      {"up", false, true, highlighted},
      {"held down", true, true, highlighted},
      {"disabled", false, false, NormalLeftArrow()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    button.setDown(c.down);
    button.setEnabled(c.enabled);
    const QImage shot = button.grab().toImage();
    ExpectArrowAt(shot, CellOrigin(47, 22, c.down), c.shows);
  }

  button.setDown(false);
  button.setEnabled(true);
  button.SetGlyph(ToQImage(NormalRightArrow()));
  EXPECT_EQ(button.NumGlyphs(), 1);
  ExpectArrowAt(button.grab().toImage(), CellOrigin(47, 22, false), NormalRightArrow());
}

TEST(TBitBtn, PressedFaceIsSunkenAndUpFaceRaised) {
  TBitBtn button;
  button.resize(47, 22);
  const QImage up = button.grab().toImage();
  button.setDown(true);
  const QImage down = button.grab().toImage();
  // Light at the top left when raised, dark there when sunken; the bottom
  // right edge the other way round.
  EXPECT_GT(qGray(up.pixel(0, 0)), qGray(up.pixel(46, 21)));
  EXPECT_LT(qGray(down.pixel(0, 0)), qGray(down.pixel(46, 21)));
  EXPECT_EQ(up.pixel(23, 11), Face);
  EXPECT_EQ(down.pixel(23, 11), Face);
}

TEST(TBitBtn, ClickLeavesTheKeyboardFocusWhereItWas) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit;
  auto* button = new TBitBtn;
  layout->addWidget(edit);
  layout->addWidget(button);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  int clicks = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(edit->hasFocus());
}

}  // namespace
