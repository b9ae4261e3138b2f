#include "ui/titlebar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <memory>

#include "core/colors.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/qcolor.h"

namespace {

// One line per entry of the popup: "---" for a separator, else the text, its
// key in brackets and "-" when greyed, so a failure shows the whole menu.
QStringList Describe(const QMenu& popup) {
  QStringList lines;
  for (const QAction* action : popup.actions()) {
    if (action->isSeparator())
      lines << QStringLiteral("---");
    else
      lines << action->text() +
                   (action->shortcut().isEmpty() ? QString()
                                                 : " [" + action->shortcut().toString() + ']') +
                   (action->isEnabled() ? QString() : QStringLiteral(" -"));
  }
  return lines;
}

const QStringList Standard = {"&Restore -",  "&Move", "&Size -",        "Mi&nimize",
                              "Ma&ximize -", "---",   "&Close [Alt+F4]"};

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

// A mouse event at a point of the screen and a time, given where the window
// system gives it: to the open menu while one is open (it has the mouse),
// else to the bar.
void Send(TitleBar* bar, QEvent::Type type, QPoint global, quint64 time) {
  QWidget* popup = QApplication::activePopupWidget();
  QWidget* target = popup ? popup : bar;
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global), Qt::LeftButton,
                    held, {});
  event.setTimestamp(time);
  QApplication::sendEvent(target, &event);
}

// The first click on the icon opens the window menu; a second one within the
// double-click time closes the window, once, whether the menu still has the
// mouse (Qt gives it the second press as a double click alone) or has gone
// and the bar gets the press itself. A slower second click is no double click.
TEST_F(TitleBarFixture, DoubleClickOnTheIconClosesTheWindowOnce) {
  model.AppendPadMenuItems(WindowMenu::Form::Full);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const QPoint icon = bar->mapToGlobal(bar->IconRect().center());
  using Events = std::vector<QEvent::Type>;
  const Events doubleClick = {QEvent::MouseButtonDblClick};
  const Events pressThenDouble = {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick};
  const Events press = {QEvent::MouseButtonPress};
  const struct {
    const char* what;
    int gap;
    bool menuGoneFirst;
    Events second;
    bool closes;
  } cases[] = {
      {"quick, to the open menu", interval / 2, false, doubleClick, true},
      {"quick, to the open menu with a press", interval / 2, false, pressThenDouble, true},
      {"slow, to the open menu", interval + 1, false, press, false},
      {"quick, to the bar once the menu has gone", interval / 2, true, pressThenDouble, true},
      {"slow, to the bar once the menu has gone", interval + 1, true, press, false},
  };
  quint64 time = 100000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    time += 10 * interval;
    Send(bar, QEvent::MouseButtonPress, icon, time);
    Send(bar, QEvent::MouseButtonRelease, icon, time + 20);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    if (c.menuGoneFirst) popup->close();
    const quint64 second = time + c.gap;
    for (QEvent::Type type : c.second) Send(bar, type, icon, second);
    Send(bar, QEvent::MouseButtonRelease, icon, second + 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(Emitted(), c.closes ? std::vector<unsigned>{SC_CLOSE} : std::vector<unsigned>{});
    // A slow click on the icon closes the open menu, or opens it anew.
    const bool menuOpen = !c.closes && c.menuGoneFirst;
    EXPECT_EQ(QApplication::activePopupWidget() != nullptr, menuOpen);
    if (QWidget* left = QApplication::activePopupWidget()) left->close();
  }
}

// A press and release on the caption in one place, or nearly, starts no
// move at all (one asked of the window manager at the press outlives a
// quick release); dragging past the system's drag distance moves the window,
// and once the button is up nothing follows the pointer.
TEST_F(TitleBarFixture, OnlyADragOfTheCaptionMovesTheWindow) {
  int movesBegun = 0;
  bar->SetWindowManagerMoves([&] {
    ++movesBegun;
    return false;
  });
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QPoint caption(60, 9);
  const struct {
    const char* what;
    QPoint slide;
    bool moves;
  } cases[] = {
      {"a click", {0, 0}, false},
      {"a click with a tremor", {1, 1}, false},
      {"a drag", {30, 20}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window->move(100, 100);
    movesBegun = 0;
    QTest::mousePress(bar, Qt::LeftButton, {}, caption);
    if (!c.slide.isNull()) QTest::mouseMove(bar, caption + c.slide);
    // Let go where the pointer is: on the caption's same spot once the
    // window has followed it.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, c.moves ? caption : caption + c.slide);
    EXPECT_EQ(movesBegun, c.moves ? 1 : 0);
    EXPECT_EQ(window->pos(), QPoint(100, 100) + (c.moves ? c.slide : QPoint()));
    EXPECT_FALSE(bar->Active());
    QTest::mouseMove(bar, caption + QPoint(5, 5));
    EXPECT_EQ(window->pos(), QPoint(100, 100) + (c.moves ? c.slide : QPoint()));
  }
  EXPECT_TRUE(Emitted().empty());
}

// After a click on the caption, a right click there opens the window menu
// with its corner at the pointer.
TEST_F(TitleBarFixture, RightClickOnTheCaptionOpensTheMenuAtThePointer) {
  model.AppendPadMenuItems(WindowMenu::Form::Full);
  window->move(100, 100);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QPoint caption(40, 9);
  QTest::mouseClick(bar, Qt::LeftButton, {}, caption);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  QTest::mouseClick(bar, Qt::RightButton, {}, caption);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->pos(), bar->mapToGlobal(caption));
  EXPECT_EQ(window->pos(), QPoint(100, 100));
  popup->close();
  EXPECT_TRUE(Emitted().empty());
}

// The window menu as a classic one: a raised edge of two pixels (light and
// highlight at the top and left, dark shadow and shadow at the bottom and
// right) around the menu colour, and Close, the default item, in bold with
// its key at the right.
TEST_F(TitleBarFixture, MenuIsDrawnAsAClassicMenu) {
  model.AppendPadMenuItems(WindowMenu::Form::Full);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  bar->OpenMenu();
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  const QImage shot = popup->grab().toImage();
  const int w = shot.width(), h = shot.height();
  const struct {
    QPoint at;
    TColor color;
  } edge[] = {
      {{w / 2, 0}, cl3DLight},       {{0, h / 2}, cl3DLight},        {{w / 2, 1}, clBtnHighlight},
      {{1, h / 2}, clBtnHighlight},  {{w / 2, h - 1}, cl3DDkShadow}, {{w - 1, h / 2}, cl3DDkShadow},
      {{w / 2, h - 2}, clBtnShadow}, {{w - 2, h / 2}, clBtnShadow},  {{2, 2}, clMenu},
      {{w - 3, h - 3}, clMenu},
  };
  for (const auto& e : edge) {
    SCOPED_TRACE(testing::Message() << e.at.x() << ',' << e.at.y());
    EXPECT_EQ(shot.pixelColor(e.at), ToQColor(e.color));
  }
  for (const QAction* action : popup->actions()) {
    SCOPED_TRACE(action->text().toStdString());
    EXPECT_EQ(action->font().bold(), action->data().toUInt() == SC_CLOSE);
  }
  // Assistive technology hears the item's name and its key apart.
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (int i = 0; i < menu->childCount(); ++i)
    items << menu->child(i)->text(QAccessible::Name) + '|' +
                 menu->child(i)->text(QAccessible::Accelerator);
  EXPECT_TRUE(items.contains("Close|Alt+F4")) << items.join(", ").toStdString();
  if (QDir().mkpath(QStringLiteral(STRZALIK_ARTIFACTS_DIR))) {
    EXPECT_TRUE(shot.scaled(shot.size() * 2).save(STRZALIK_ARTIFACTS_DIR "/window-menu-2x.png"));
  }
  popup->close();
}

TEST_F(TitleBarFixture, CaptionDragMovesTheWindowItselfWhereTheManagerDoesNot) {
  bar->SetWindowManagerMoves([] { return false; });
  window->move(100, 100);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QPoint caption(60, 9);
  QTest::mousePress(bar, Qt::LeftButton, {}, caption);
  QTest::mouseMove(bar, caption + QPoint(30, 20));
  EXPECT_EQ(window->pos(), QPoint(130, 120));
  // The release, 5 pixels on, its motion not seen first: the window ends
  // where the button was let go.
  QTest::mouseRelease(bar, Qt::LeftButton, {}, caption + QPoint(5, 0));
  EXPECT_EQ(window->pos(), QPoint(135, 120));
  // Once the button is up, the pointer no longer drags it.
  QTest::mouseMove(bar, caption + QPoint(5, 5));
  EXPECT_EQ(window->pos(), QPoint(135, 120));
  EXPECT_TRUE(Emitted().empty());
}

}  // namespace
