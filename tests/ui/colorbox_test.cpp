#include "ui/colorbox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "core/colors.h"
#include "ui/qcolor.h"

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

// Shows the box in a window at that height on the screen and opens its list.
void OpenList(QWidget& window, TColorBox& box, int top) {
  box.setGeometry(10, 10, 145, 22);
  window.move(100, top);
  window.resize(200, 50);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  box.showPopup();
  ASSERT_TRUE(box.view()->isVisible());
}

// The drop-down list: 16-pixel entries, 8 at a time with a scroll bar,
// below the box, or above it where the screen has no room below.
TEST(ColorBox, DropDownListIsShortOpensBelowOrAboveAndScrolls) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (const bool nearBottom : {false, true}) {
    SCOPED_TRACE(nearBottom ? "near the screen's bottom" : "at the top");
    QWidget window;
    auto* box = new TColorBox(&window);
    ASSERT_NO_FATAL_FAILURE(OpenList(window, *box, nearBottom ? screen.bottom() - 60 : 100));
    QAbstractItemView* list = box->view();
    EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), TColorBox::EntryHeight);
    EXPECT_EQ(list->viewport()->height(), 8 * TColorBox::EntryHeight);
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    const QRect popup = list->window()->frameGeometry();
    const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    if (nearBottom) {
      EXPECT_LE(popup.bottom(), boxOnScreen.top()) << "opened over the box";
    } else {
      EXPECT_GE(popup.top(), boxOnScreen.bottom()) << "opened over the box";
    }
    if (!nearBottom) {
      EXPECT_TRUE(list->window()->grab().save(STRZALIK_ARTIFACTS_DIR "/colorbox-list.png"));
    }
    box->hidePopup();
  }
}

// The open list marks its current entry with the highlight, as a classic
// list does, with a colour chosen (that entry) and with none (the entry the
// list starts at), and no other entry; the swatch keeps its own colour.
TEST(ColorBox, OpenListHighlightsItsCurrentEntry) {
  const struct {
    const char* what;
    TColor selected;
  } cases[] = {
      {"nothing chosen", 7},
      {"a colour chosen", clAppWorkSpace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    auto* box = new TColorBox(&window);
    box->SetSelected(c.selected);
    ASSERT_NO_FATAL_FAILURE(OpenList(window, *box, 100));
    QAbstractItemView* list = box->view();
    QCoreApplication::processEvents();
    const QModelIndex current = list->currentIndex();
    ASSERT_TRUE(current.isValid());
    if (box->currentIndex() >= 0) {
      EXPECT_EQ(current.row(), box->currentIndex());
    }
    const QImage shot = list->viewport()->grab().toImage();
    const QColor highlight = ToQColor(clHighlight);
    // Each visible entry: the current one mostly in the highlight, the
    // others without it; every swatch in its own colour.
    for (int row = 0; row < 8; ++row) {
      const QRect r = list->visualRect(list->model()->index(row, 0));
      if (!shot.rect().contains(r.bottomRight())) continue;
      SCOPED_TRACE(row);
      const QRgb own = ColorToRgb(ColorBoxEntries()[row].value);
      int lit = 0;
      bool swatchSeen = false;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
          lit += shot.pixelColor(x, y) == highlight;
          swatchSeen = swatchSeen || (shot.pixel(x, y) & 0xFFFFFF) == own;
        }
      }
      if (row == current.row()) {
        EXPECT_GT(lit, r.width() * r.height() * 3 / 4);
      } else {
        EXPECT_EQ(lit, 0);
      }
      EXPECT_TRUE(swatchSeen);
    }
    if (c.selected == 7) {
      EXPECT_TRUE(shot.save(STRZALIK_ARTIFACTS_DIR "/colorbox-list-none.png"));
    }
    box->hidePopup();
  }
}

}  // namespace
