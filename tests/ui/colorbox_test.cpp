#include "ui/colorbox.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "core/colors.h"

namespace {

constexpr TColor kNone = static_cast<TColor>(0xFF000000);

TEST(ColorBox, ListsTheFiftyColoursInOrderWithTheirSwatches) {
  TColorBox box;
  box.show();
  const auto& entries = ColorBoxEntries();
  ASSERT_EQ(box.count(), 50);
  for (int i = 0; i < box.count(); ++i) {
    SCOPED_TRACE(entries[i].name);
    EXPECT_EQ(box.itemText(i), QString::fromLatin1(entries[i].name));
    const QImage swatch = box.itemIcon(i).pixmap(box.iconSize()).toImage();
    const QPoint centre(swatch.width() / 2, swatch.height() / 2);
    EXPECT_EQ(swatch.pixelColor(centre).rgb() & 0xFFFFFF, ColorToRgb(entries[i].value));
  }
}

TEST(ColorBox, HoldsTheValueSetUntilTheListIsBuilt) {
  TColorBox box;
  box.SetSelected(7);  // none of the 50
  EXPECT_FALSE(box.ListBuilt());
  EXPECT_EQ(box.Selected(), 7);
  EXPECT_TRUE(box.HasSelection());

  box.show();
  EXPECT_TRUE(box.ListBuilt());
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_EQ(box.currentText(), QString());
  EXPECT_EQ(box.Selected(), kNone);
  EXPECT_FALSE(box.HasSelection());
}

TEST(ColorBox, BuiltListSelectsTheValueSetBeforehand) {
  TColorBox box;
  box.SetSelected(clAppWorkSpace);
  box.show();
  EXPECT_EQ(box.currentText(), "clAppWorkSpace");
  EXPECT_EQ(box.Selected(), clAppWorkSpace);
}

TEST(ColorBox, SettingNeverSignalsButEveryUserChangeDoes) {
  TColorBox box;
  box.show();
  QSignalSpy changes(&box, &TColorBox::Change);

  box.SetSelected(kNone);
  EXPECT_EQ(box.currentText(), "clScrollBar");
  box.SetSelected(0x00FFFFFF);
  EXPECT_EQ(box.currentText(), "clWhite");
  box.SetSelected(12345);
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_EQ(changes.count(), 0);

  box.SetSelected(0x00FFFFFF);
  QTest::keyClick(&box, Qt::Key_Down);
  EXPECT_EQ(box.currentText(), "clMoneyGreen");
  EXPECT_EQ(box.Selected(), 0x00C0DCC0);
  QTest::keyClick(&box, Qt::Key_Up);
  QTest::keyClick(&box, Qt::Key_Up);
  EXPECT_EQ(box.currentText(), "clAqua");
  EXPECT_EQ(changes.count(), 3);
}

}  // namespace
