#include "ui/titlebar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/colors.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/qcolor.h"

namespace {

// One line per entry of the popup: "---" for a separator, else the text and
// "-" when greyed, so a failure shows the whole menu.
QStringList Describe(const QMenu& popup) {
  QStringList lines;
  for (const QAction* action : popup.actions()) {
    if (action->isSeparator())
      lines << QStringLiteral("---");
    else
      lines << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" -"));
  }
  return lines;
}

const QStringList Standard = {"&Restore -",  "&Move", "&Size -", "Mi&nimize",
                              "Ma&ximize -", "---",   "&Close"};

struct TitleBarFixture : ::testing::Test {
  WindowMenu model;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  TitleBar* bar = new TitleBar(QStringLiteral("Strzalik 2.1"), model, window.get());
  QSignalSpy commands{bar, &TitleBar::Command};

  TitleBarFixture() {
    bar->setGeometry(0, 0, 124, TitleBar::Height);
    window->resize(124, 60);
  }
  std::vector<unsigned> Emitted() {
    std::vector<unsigned> ids;
    for (const QList<QVariant>& args : commands) ids.push_back(args.at(0).toUInt());
    commands.clear();
    return ids;
  }
};

TEST_F(TitleBarFixture, MenuShowsTheModelInOrderWithGreyedItemsAndSeparators) {
  model.AppendPadMenuItems(WindowMenu::Form::Full);
  const QStringList full = Standard + QStringList{"---", "&Konfiguracja...", "---",
                                                  "&Ustawienia domyslne", "&O programie..."};
  EXPECT_EQ(Describe(*bar->BuildMenu()), full);

  // The window was created anew: the next opening shows the short form only.
  model.Revert();
  model.AppendPadMenuItems(WindowMenu::Form::Short);
  const QStringList shortForm =
      Standard + QStringList{"---", "&Konfiguracja...", "&Ustawienia domyslne", "&O programie..."};
  EXPECT_EQ(Describe(*bar->BuildMenu()), shortForm);

  model.SetMinimized(true);
  EXPECT_TRUE(bar->BuildMenu()->actions().first()->isEnabled());
}

TEST_F(TitleBarFixture, ChoosingAnItemSendsItsIdentifierOnly) {
  model.AppendPadMenuItems(WindowMenu::Form::Full);
  QMenu* popup = bar->BuildMenu();
  const struct {
    QString text;
    unsigned id;
  } cases[] = {
      {"&Move", SC_MOVE},
      {"Mi&nimize", SC_MINIMIZE},
      {"&Close", SC_CLOSE},
      {"&Konfiguracja...", CmdKonfiguracja},
      {"&Ustawienia domyslne", CmdUstawieniaDomyslne},
      {"&O programie...", CmdOProgramie},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QAction* found = nullptr;
    for (QAction* action : popup->actions())
      if (action->text() == c.text) found = action;
    ASSERT_NE(found, nullptr);
    found->trigger();
    // Only once the menu's own handling is over: a command may open a modal
    // window, whose loop would delete the menu under that handling.
    EXPECT_TRUE(Emitted().empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Emitted(), std::vector<unsigned>{c.id});
  }
}

TEST_F(TitleBarFixture, ButtonsSendMinimizeAndCloseOnlyWhenReleasedOverThem) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->MinimizeButtonRect().center());
  EXPECT_EQ(Emitted(), std::vector<unsigned>{SC_MINIMIZE});
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->CloseButtonRect().center());
  EXPECT_EQ(Emitted(), std::vector<unsigned>{SC_CLOSE});

  // Pressed on Close, let go over the caption: cancelled.
  QTest::mousePress(bar, Qt::LeftButton, {}, bar->CloseButtonRect().center());
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(50, 9));
  // A click on the caption itself is a move, not a command.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(50, 9));
  EXPECT_TRUE(Emitted().empty());

  // Both buttons stay inside the bar at the pad's smallest usual width.
  for (const QRect& r : {bar->MinimizeButtonRect(), bar->CloseButtonRect()}) {
    EXPECT_TRUE(bar->rect().contains(r));
    EXPECT_FALSE(r.intersects(bar->IconRect()));
  }
  EXPECT_FALSE(bar->MinimizeButtonRect().intersects(bar->CloseButtonRect()));
}

TEST_F(TitleBarFixture, ClickOnTheIconOpensTheMenuBelowIt) {
  model.AppendPadMenuItems(WindowMenu::Form::Full);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->IconRect().center());
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Describe(*popup).size(), 12);
  EXPECT_EQ(popup->pos(), bar->mapToGlobal(QPoint(bar->IconRect().left(), TitleBar::Height)));
  popup->close();
  EXPECT_TRUE(Emitted().empty());
}

// The bar as the pad shows it at its default width, and the icon at eight
// times its size, kept for a person to look at.
TEST_F(TitleBarFixture, RendersTheIconAndCaption) {
  const QImage shot = bar->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(124, TitleBar::Height));
  const QImage icon = ProgramIconPixmap().toImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  EXPECT_TRUE(icon.hasAlphaChannel());
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);      // corner outside the disc
  EXPECT_EQ(qAlpha(icon.pixel(16, 16)), 255);  // middle of the disc

  // The icon's transparent corners show the caption behind them.
  const QPoint corner = bar->IconRect().topLeft();
  EXPECT_EQ(shot.pixel(corner), shot.pixel(corner + QPoint(0, -1)));

  const QString folder = QStringLiteral(STRZALIK_ARTIFACTS_DIR);
  if (QDir().mkpath(folder)) {
    EXPECT_TRUE(shot.save(folder + "/titlebar-124.png"));
    EXPECT_TRUE(shot.scaled(shot.size() * 4).save(folder + "/titlebar-124-4x.png"));
    EXPECT_TRUE(icon.scaled(256, 256).save(folder + "/icon-8x.png"));
  }
}

// The pad is never the active window: its caption shows the inactive colours,
// and the active ones only while its window menu is open. The menu speaks in
// the program's face.
TEST_F(TitleBarFixture, CaptionIsActiveOnlyWhileTheMenuIsOpenAndTheMenuUsesTheProgramsFace) {
  InstallFontSubstitutions();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // The caption's left end and its right end (past the Close button), and
  // the caption text's colour somewhere in the text.
  auto looks = [&](TColor start, TColor end, TColor text) {
    const QImage shot = bar->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 4), ToQColor(start));
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, 4), ToQColor(end));
    bool textSeen = false;
    for (int x = bar->IconRect().right() + 1; x < bar->MinimizeButtonRect().left(); ++x)
      for (int y = 0; y < TitleBar::CaptionHeight; ++y)
        textSeen = textSeen || shot.pixelColor(x, y) == ToQColor(text);
    EXPECT_TRUE(textSeen);
  };
  EXPECT_FALSE(bar->Active());
  looks(clInactiveCaption, clGradientInactiveCaption, clInactiveCaptionText);

  bar->OpenMenu();
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(bar->Active());
  looks(clActiveCaption, clGradientActiveCaption, clCaptionText);
  EXPECT_EQ(popup->font().family(), "MS Sans Serif");
  EXPECT_EQ(popup->font().pixelSize(), 11);
  EXPECT_EQ(QFontInfo(popup->font()).family(), "Liberation Sans");
  if (QDir().mkpath(QStringLiteral(STRZALIK_ARTIFACTS_DIR))) {
    EXPECT_TRUE(popup->grab().save(STRZALIK_ARTIFACTS_DIR "/window-menu.png"));
  }

  popup->close();
  EXPECT_FALSE(bar->Active());
  looks(clInactiveCaption, clGradientInactiveCaption, clInactiveCaptionText);
}

}  // namespace

namespace {

TEST_F(TitleBarFixture, CaptionDragMovesTheWindowItselfWhereTheManagerDoesNot) {
  bar->SetWindowManagerMoves([] { return false; });
  window->move(100, 100);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QPoint caption(60, 9);
  QTest::mousePress(bar, Qt::LeftButton, {}, caption);
  QTest::mouseMove(bar, caption + QPoint(30, 20));
  EXPECT_EQ(window->pos(), QPoint(130, 120));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, caption + QPoint(30, 20));
  // Once the button is up, the pointer no longer drags it.
  QTest::mouseMove(bar, caption + QPoint(5, 5));
  EXPECT_EQ(window->pos(), QPoint(130, 120));
  EXPECT_TRUE(Emitted().empty());
}

}  // namespace
