#include <gtest/gtest.h>

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlatformSurfaceEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <sstream>

#include "core/colors.h"
#include "ui/bitbtn.h"
#include "ui/qcolor.h"
#include "ui/titlebar.h"
#include "ui/uni1.h"
#include "ui_fixtures.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PadTest : public ::testing::Test, public UiContext {
 protected:
  void Create(const std::string& ini = "") {
    if (!ini.empty()) std::ofstream(folder.IniPath()) << ini;
    platform.foreground = kEditor;
    Settings = TSettings{};
    pad = std::make_unique<TForm1>(ctx);
    pad->FormCreate();
  }
  void Show() {
    pad->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pad.get()));
  }
  // A control's place inside the border, as the design measures it.
  static QRect Place(QWidget* w) {
    return w->geometry().translated(-TForm1::BorderWidth, -TForm1::BorderWidth);
  }
  // The events a double click brings: press, release, double click, release.
  static void DoubleClick(QWidget* w, QPoint pos) {
    QTest::mousePress(w, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
    const QPointF local(pos), global(w->mapToGlobal(pos));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
  }
  std::vector<unsigned> MenuIds() {
    std::vector<unsigned> ids;
    for (const MenuItem& item : pad->Menu().Items()) ids.push_back(item.id);
    return ids;
  }

  static constexpr WindowHandle kEditor = 4242;
  std::unique_ptr<TForm1> pad;
};

TEST_F(PadTest, FirstStartWithoutSettingsFile) {
  Create();
  EXPECT_EQ(pad->windowTitle(), "Strzalik 2.1");
  EXPECT_EQ(pad->pos(), QPoint(160, 160));
  EXPECT_EQ(pad->size(), QSize(124, 54));
  EXPECT_EQ(pad->Color(), 7);  // almost black, not the workspace colour
  EXPECT_EQ(pad->AlphaBlendValue(), 255);
  EXPECT_TRUE(pad->StayOnTop());
  EXPECT_TRUE(pad->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(pad->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_EQ(pad->Target().TargetWindow, kEditor);
  EXPECT_EQ(Place(pad->wLewo), QRect(5, 4, 47, 22));
  EXPECT_EQ(Place(pad->wPrawo), QRect(62, 4, 47, 22));
  EXPECT_EQ(pad->Keys().DelayTimer().Interval(), 1000u);
  EXPECT_EQ(pad->Keys().RepeatTimer().Interval(), 100u);
  EXPECT_EQ(pad->Timer1().Interval(), 500u);
  EXPECT_TRUE(pad->Timer1().Running());
  // The full form of the program's items follows the standard ones.
  const std::vector<unsigned> ids = MenuIds();
  ASSERT_GE(ids.size(), 5u);
  EXPECT_EQ(std::vector<unsigned>(ids.end() - 5, ids.end()),
            (std::vector<unsigned>{1, CmdKonfiguracja, 1, CmdUstawieniaDomyslne, CmdOProgramie}));
  EXPECT_FALSE(pad->Konfiguracja1->isVisible());
  EXPECT_FALSE(pad->Oprogramie1->isVisible());
  EXPECT_EQ(pad->Konfiguracja1->parent(), pad->MainMenu1);
  EXPECT_EQ(pad->findChild<QMenuBar*>(), nullptr) << "not even a hidden menu bar";
  EXPECT_FALSE(pad->wlewo1->isVisible());
  EXPECT_FALSE(std::ifstream(folder.IniPath()).good()) << "starting does not create the file";
}

TEST_F(PadTest, AppliesTheSettingsFile) {
  Create(
      "[MainForm]\nx=300\ny=200\nPrzezroczystosc=300\nNaWierzchu=0\nszerokosc=300\nwysokosc=200\n"
      "Kolor=-16777204\n");
  EXPECT_EQ(pad->pos(), QPoint(300, 200));
  EXPECT_EQ(pad->AlphaBlendValue(), 44);
  EXPECT_EQ(Settings.Przezroczystosc, 300);  // kept as read
  EXPECT_FALSE(pad->StayOnTop());
  EXPECT_EQ(pad->size(), QSize(300, 200));
  EXPECT_EQ(Place(pad->wLewo), QRect(5, 4, 135, 168));
  EXPECT_EQ(Place(pad->wPrawo), QRect(150, 4, 135, 168));
  EXPECT_EQ(pad->ClientArea()->palette().color(QPalette::Window), QColor(0xAB, 0xAB, 0xAB));
  EXPECT_EQ(pad->Panel1->palette().color(QPalette::Window), QColor(0xAB, 0xAB, 0xAB));
}

// A saved place whose title bar no screen shows is moved at start, whole,
// onto the nearest screen; the file keeps the saved place until the next
// save. A screen that goes away while the pad runs brings it back as well.
TEST_F(PadTest, SavedPlaceOffEveryScreenComesBackOnScreen) {
  const ScreenRect laptop{0, 0, 1280, 800}, monitor{1280, 0, 1920, 1080};
  std::vector<ScreenRect> areas = {laptop};
  auto start = [&](const std::string& ini) {
    std::ofstream(folder.IniPath()) << ini;
    pad = std::make_unique<TForm1>(ctx);
    pad->ScreenAreas = [&] { return areas; };
    pad->FormCreate();
  };
  start("[MainForm]\nx=300\ny=200\n");
  EXPECT_EQ(pad->pos(), QPoint(300, 200)) << "a good place is never moved";

  const std::string offScreen = "[MainForm]\nx=5000\ny=5000\n";
  start(offScreen);
  EXPECT_EQ(pad->pos(), QPoint(1280 - 124, 800 - 54));
  EXPECT_EQ(ReadFile(folder.IniPath()), offScreen);

  areas = {laptop, monitor};
  start("[MainForm]\nx=2500\ny=900\n");
  EXPECT_EQ(pad->pos(), QPoint(2500, 900));
  areas = {laptop};
  emit qGuiApp->screenRemoved(QGuiApplication::primaryScreen());
  QCoreApplication::processEvents();
  EXPECT_EQ(pad->pos(), QPoint(1280 - 124, 800 - 54));
  settings.SaveSettings(*pad);
  EXPECT_NE(ReadFile(folder.IniPath()).find("\nx=1156\ny=746\n"), std::string::npos);
}

TEST_F(PadTest, AnchoringKeepsButtonsFollowingTheHeight) {
  Create();
  pad->SetPadHeight(200);
  EXPECT_EQ(Place(pad->wLewo), QRect(5, 4, 47, 168));
  pad->SetPadWidth(300);
  pad->LayOutArrowsHorizontal();
  EXPECT_EQ(Place(pad->wPrawo), QRect(150, 4, 135, 168));
}

TEST_F(PadTest, DefaultSettingsCommand) {
  Create("[MainForm]\nNaWierzchu=0\nPrzezroczystosc=100\nIleCzekac=5\nAutomatycznaRepetycja=0\n");
  const std::string before = ReadFile(folder.IniPath());
  pad->move(500, 400);
  pad->SetPadWidth(250);
  pad->WmSystemMenuCommand(CmdUstawieniaDomyslne);
  EXPECT_EQ(pad->pos(), QPoint(160, 160));
  EXPECT_EQ(Settings, CommandDefaultSettings());
  EXPECT_EQ(pad->Keys().DelayTimer().Interval(), 1000u);
  EXPECT_EQ(pad->Keys().RepeatTimer().Interval(), 100u);
  EXPECT_EQ(pad->AlphaBlendValue(), 255);
  EXPECT_TRUE(pad->StayOnTop());
  EXPECT_EQ(pad->size(), QSize(124, 54));
  EXPECT_EQ(Place(pad->wLewo), QRect(5, 4, 47, 22));
  EXPECT_EQ(Place(pad->wPrawo), QRect(62, 4, 47, 22));
  EXPECT_EQ(pad->Color(), clAppWorkSpace);
  EXPECT_EQ(ReadFile(folder.IniPath()), before) << "the command writes nothing";
  // The window was made anew: the short form, one set only.
  const std::vector<unsigned> ids = MenuIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), CmdKonfiguracja), 1);
  EXPECT_EQ(std::vector<unsigned>(ids.end() - 4, ids.end()),
            (std::vector<unsigned>{1, CmdKonfiguracja, CmdUstawieniaDomyslne, CmdOProgramie}));
  // Already on top: the menu stays as it is.
  pad->WmSystemMenuCommand(CmdUstawieniaDomyslne);
  EXPECT_EQ(MenuIds(), ids);
}

TEST_F(PadTest, ConfigurationCommandAppliesSettingsAfterTheDialog) {
  Create();
  const std::vector<unsigned> fullMenu = MenuIds();
  // Cancel: the preview is taken back.
  pad->ShowKonfiguracja = [this] {
    pad->SetAlphaBlendValue(80);
    pad->SetPadWidth(200);
    pad->SetPadHeight(100);
    pad->SetPadColor(0x0000FF);
  };
  pad->WmSystemMenuCommand(CmdKonfiguracja);
  EXPECT_EQ(pad->AlphaBlendValue(), 255);
  EXPECT_EQ(pad->size(), QSize(124, 54));
  EXPECT_EQ(Place(pad->wLewo), QRect(5, 4, 47, 22));
  EXPECT_EQ(pad->Color(), 7);
  EXPECT_EQ(MenuIds(), fullMenu);
  // OK with a changed stay-on-top option and new intervals.
  pad->ShowKonfiguracja = [this] {
    Settings.NaWierzchu = false;
    Settings.IleCzekac = 300;
    Settings.SzybkoscPowtorzen = -1;
  };
  pad->WmSystemMenuCommand(CmdKonfiguracja);
  EXPECT_FALSE(pad->StayOnTop());
  EXPECT_EQ(pad->Keys().DelayTimer().Interval(), 300u);
  EXPECT_EQ(pad->Keys().RepeatTimer().Interval(), 4294967295u);
  const std::vector<unsigned> ids = MenuIds();
  EXPECT_EQ(std::vector<unsigned>(ids.end() - 4, ids.end()),
            (std::vector<unsigned>{1, CmdKonfiguracja, CmdUstawieniaDomyslne, CmdOProgramie}));
}

TEST_F(PadTest, CornerPanelOpensTheAboutBoxOnCtrlRightClickOnly) {
  Create();
  Show();
  int opened = 0;
  pad->ShowOautorze = [&] { ++opened; };
  struct Case {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int opens;
  };
  const Case cases[] = {
      {Qt::RightButton, Qt::ControlModifier, 1},
      {Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier, 1},
      {Qt::RightButton, Qt::NoModifier, 0},
      {Qt::LeftButton, Qt::ControlModifier, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.button << " " << c.modifiers.toInt());
    opened = 0;
    // The uncovered part of the panel: its leftmost columns.
    QTest::mousePress(pad->Panel1, c.button, c.modifiers, QPoint(2, 20));
    QTest::mouseRelease(pad->Panel1, c.button, c.modifiers, QPoint(2, 20));
    EXPECT_EQ(opened, c.opens);
  }
  // The about command from the window menu runs only its own command.
  opened = 0;
  pad->WmSystemMenuCommand(CmdOProgramie);
  EXPECT_EQ(opened, 1);
}

TEST_F(PadTest, EveryMouseButtonClicksAnArrow) {
  Create();
  Show();
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(button);
    platform.keys.clear();
    QTest::mousePress(pad->wLewo, button, {}, QPoint(10, 10));
    EXPECT_TRUE(platform.keys.empty()) << "no key at the press";
    QTest::mouseRelease(pad->wLewo, button, {}, QPoint(10, 10));
    EXPECT_EQ(platform.keys, std::vector<VirtualKey>{VirtualKey::Left});
  }
  platform.keys.clear();
  DoubleClick(pad->wPrawo, QPoint(10, 10));
  EXPECT_EQ(platform.keys, (std::vector<VirtualKey>{VirtualKey::Right, VirtualKey::Right}));
}

// The pair comes from the settings file and goes back to Left/Right with
// the default-settings command.
TEST_F(PadTest, ArrowsSendThePairOfKlawisze) {
  Create("[MainForm]\nKlawisze=2\n");
  Show();
  QTest::mouseClick(pad->wLewo, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(pad->wPrawo, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(platform.keys, (std::vector<VirtualKey>{VirtualKey::PageUp, VirtualKey::PageDown}));
  platform.keys.clear();
  pad->WmSystemMenuCommand(CmdUstawieniaDomyslne);
  QTest::mouseClick(pad->wPrawo, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(platform.keys, std::vector<VirtualKey>{VirtualKey::Right});
}

TEST_F(PadTest, HoldRepeatsOnTheClock) {
  Create();
  Show();
  QTest::mousePress(pad->wPrawo, Qt::LeftButton, {}, QPoint(10, 10));
  clock.Advance(1250);
  QTest::mouseRelease(pad->wPrawo, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(platform.keys.size(), 3u);  // 1100, 1200 and the release
}

// A finger on an arrow: Qt turns the touch into mouse events, which the
// pad's mouse activation and press/release rules take like any other.
class PadTouchTest : public PadTest {
 protected:
  void SetUp() override {
    Create();
    Show();
    platform.activations.clear();
  }
  // The touch screen Qt reports the touches from (created once, kept by Qt).
  static QPointingDevice* TouchScreen() {
    static QPointingDevice* device =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
  }
  QPoint OnArrow(QWidget* arrow, QPoint offset = {}) const {
    return arrow->mapTo(pad.get(), arrow->rect().center() + offset);
  }
};

// Records where the mouse events an arrow gets come from.
struct MouseSources : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
      sources.push_back(static_cast<QMouseEvent*>(event)->source());
    return false;
  }
  std::vector<Qt::MouseEventSource> sources;
};

TEST_F(PadTouchTest, ATapIsAClickWithOneKeyAtTheRelease) {
  MouseSources seen;
  pad->wLewo->installEventFilter(&seen);
  QTest::touchEvent(pad.get(), TouchScreen()).press(0, OnArrow(pad->wLewo));
  EXPECT_TRUE(platform.keys.empty()) << "no key at the touch";
  // The touch is a mouse activation of the inactive pad: the foreground goes back.
  EXPECT_EQ(platform.activations, std::vector<WindowHandle>{kEditor});
  QTest::touchEvent(pad.get(), TouchScreen()).release(0, OnArrow(pad->wLewo));
  EXPECT_EQ(platform.keys, std::vector<VirtualKey>{VirtualKey::Left});
  EXPECT_EQ(seen.sources, std::vector<Qt::MouseEventSource>(2, Qt::MouseEventSynthesizedByQt))
      << "the press and the release came from the touch";

  QTest::touchEvent(pad.get(), TouchScreen()).press(0, OnArrow(pad->wPrawo));
  QTest::touchEvent(pad.get(), TouchScreen()).release(0, OnArrow(pad->wPrawo));
  EXPECT_EQ(platform.keys, (std::vector<VirtualKey>{VirtualKey::Left, VirtualKey::Right}));
}

// A held finger repeats as a held button does (D 1000, R 100), and a finger
// that slides a few pixels keeps the hold.
TEST_F(PadTouchTest, AHeldFingerRepeatsAndASmallSlideKeepsTheHold) {
  QTest::touchEvent(pad.get(), TouchScreen()).press(0, OnArrow(pad->wPrawo));
  clock.Advance(1150);
  QTest::touchEvent(pad.get(), TouchScreen()).move(0, OnArrow(pad->wPrawo, {3, 2}));
  QTest::touchEvent(pad.get(), TouchScreen()).move(0, OnArrow(pad->wPrawo, {-2, 4}));
  clock.Advance(200);
  EXPECT_EQ(platform.keys.size(), 3u) << "repeats at 1100, 1200 and 1300";
  QTest::touchEvent(pad.get(), TouchScreen()).release(0, OnArrow(pad->wPrawo, {-2, 4}));
  EXPECT_EQ(platform.keys, std::vector<VirtualKey>(4, VirtualKey::Right));
  clock.Advance(1000);
  EXPECT_EQ(platform.keys.size(), 4u) << "the release ends the repeat";
}

TEST_F(PadTest, PressOnInactivePadHandsTheForegroundBackExceptOnCaption) {
  Create();
  Show();
  platform.activations.clear();
  QTest::mousePress(pad->wLewo, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(pad->wLewo, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(platform.activations, std::vector<WindowHandle>{kEditor});
  platform.activations.clear();
  const QPoint caption(pad->Caption()->width() / 2, 9);
  QTest::mousePress(pad->Caption(), Qt::LeftButton, {}, caption);
  QTest::mouseRelease(pad->Caption(), Qt::LeftButton, {}, caption);
  EXPECT_TRUE(platform.activations.empty());
}

// A double click on the caption's icon closes the pad as its close box does,
// through the close question; answered No, the pad stays.
TEST_F(PadTest, DoubleClickOnTheIconAsksToClose) {
  Create();
  Show();
  boxes.answers = {mrNo};
  TitleBar* bar = pad->Caption();
  DoubleClick(bar, bar->IconRect().center());
  QCoreApplication::processEvents();
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"confirm: Czy chcesz wyjsc z programu"});
  EXPECT_EQ(terminations, 0);
  EXPECT_TRUE(pad->isVisible());
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(PadTest, MarginMovesTrackTheTargetAndClicksHandItBack) {
  Create();
  Show();
  QWidget* client = pad->ClientArea();
  const QPoint margin(client->width() / 2, client->height() - 2);  // the gap's bottom
  ASSERT_EQ(client->childAt(margin), nullptr);
  platform.foreground = 777;
  QTest::mouseMove(client, margin);
  EXPECT_EQ(pad->Target().TargetWindow, 777u);
  platform.foreground = pad->Handle();
  platform.activations.clear();
  QTest::mouseMove(client, margin + QPoint(1, 0));
  EXPECT_EQ(pad->Target().TargetWindow, 777u);
  EXPECT_EQ(platform.activations, std::vector<WindowHandle>{777});
  // A click on the margin of the active pad hands it back at the release
  // only; of an inactive pad also at the press (mouse activation). A double
  // click's second press hands it back once more, its release does nothing.
  const struct {
    const char* name;
    bool active;
    Qt::MouseButton button;
    bool doubleClick;
    std::size_t handBacks;
  } cases[] = {
      {"active, left click", true, Qt::LeftButton, false, 1},
      {"inactive, left click", false, Qt::LeftButton, false, 2},
      {"active, right click", true, Qt::RightButton, false, 0},
      {"active, double click", true, Qt::LeftButton, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform.acceptActivation = false;  // the foreground stays as the case sets it
    platform.foreground = c.active ? pad->Handle() : 777;
    platform.activations.clear();
    if (c.doubleClick)
      DoubleClick(client, margin);
    else
      QTest::mouseClick(client, c.button, {}, margin);
    EXPECT_EQ(platform.activations, std::vector<WindowHandle>(c.handBacks, 777));
  }
}

TEST_F(PadTest, HoverHighlightShowsOnTheButtonsImages) {
  Create();
  Show();
  QTest::mouseMove(pad->wLewo, QPoint(10, 10));
  EXPECT_TRUE(pad->Hover().HighlightShown);
  EXPECT_EQ(pad->wLewo->Glyph(), pad->wlewo2->Glyph());
  EXPECT_EQ(pad->wLewo->NumGlyphs(), 2);
  EXPECT_EQ(pad->wPrawo->Glyph(), pad->wPrawo1->Glyph());
  QTest::mouseMove(pad->ClientArea(), QPoint(pad->ClientArea()->width() / 2, 2));
  EXPECT_FALSE(pad->Hover().HighlightShown);
  EXPECT_EQ(pad->wLewo->Glyph(), pad->wlewo1->Glyph());
  EXPECT_EQ(pad->wLewo->NumGlyphs(), 1) << "a 16 x 16 image is one cell again";
}

TEST_F(PadTest, HoverTickRestsWhileNothingIsHighlightedAndThePointerIsAway) {
  Create();
  Show();
  const QPoint away = pad->frameGeometry().bottomRight() + QPoint(200, 200);
  QCursor::setPos(away);
  clock.Advance(500);
  EXPECT_TRUE(pad->Timer1().Enabled());
  EXPECT_TRUE(pad->Timer1().Parked());
  EXPECT_EQ(clock.ActiveCount(), 0u) << "nothing left to wake the program";
  // The pointer comes back: the tick runs again, and the highlight it brings
  // goes at the first tick after the pointer has left.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(pad.get(), &enter);
  EXPECT_FALSE(pad->Timer1().Parked());
  QTest::mouseMove(pad->wLewo, QPoint(10, 10));
  QCursor::setPos(away);
  clock.Advance(500);
  EXPECT_FALSE(pad->Hover().HighlightShown);
  EXPECT_EQ(pad->wLewo->Glyph(), pad->wlewo1->Glyph());
  EXPECT_TRUE(pad->Timer1().Parked());
  // A move over an arrow wakes it even without an enter event first.
  QTest::mouseMove(pad->wPrawo, QPoint(10, 10));
  EXPECT_FALSE(pad->Timer1().Parked());
  EXPECT_TRUE(pad->Hover().HighlightShown);
}

TEST_F(PadTest, RepeatCountsFromThePressesOwnTimeStamp) {
  Create("[MainForm]\nAutomatycznaRepetycja=1\nIleCzekac=300\nSzybkoscPowtorzen=30\n");
  Show();
  clock.Advance(10000);
  const QPointF at(10, 10);
  QMouseEvent press(QEvent::MouseButtonPress, at, pad->wLewo->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, {});
  press.setTimestamp(9990);  // made 10 ms before the pad handles it
  QApplication::sendEvent(pad->wLewo, &press);
  clock.Advance(319);
  EXPECT_TRUE(platform.keys.empty());
  clock.Advance(1);  // 9990 + 300 + 30
  EXPECT_EQ(platform.keys, std::vector<VirtualKey>{VirtualKey::Left});
  clock.Advance(30);
  EXPECT_EQ(platform.keys.size(), 2u);
}

TEST_F(PadTest, CloseQueryAsksThenSaves) {
  Create();
  boxes.answers = {mrNo};
  EXPECT_FALSE(pad->close());
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"confirm: Czy chcesz wyjsc z programu"});
  EXPECT_FALSE(std::ifstream(folder.IniPath()).good());
  EXPECT_EQ(terminations, 0);
  boxes.answers = {mrCancel};  // the box's own close button allows the close
  pad->close();
  EXPECT_EQ(terminations, 1);
  const std::string saved = ReadFile(folder.IniPath());
  EXPECT_NE(saved.find("Kolor=7"), std::string::npos);
  EXPECT_NE(saved.find("x=160"), std::string::npos);
}

// Another client destroys the pad's window: the close query runs as at the
// close box; kept (No), the pad comes back in a new window. The old window a
// renewal destroys is no reason to close.
TEST_F(PadTest, ADestroyedWindowClosesThePadOrMakesItAnew) {
  Create();
  Show();
  ASSERT_TRUE(platform.padDestroyed);
  const WindowHandle first = pad->Handle();
  platform.padDestroyed(first + 1);
  EXPECT_TRUE(boxes.shown.empty());

  boxes.answers = {mrNo};
  platform.padDestroyed(first);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"confirm: Czy chcesz wyjsc z programu"});
  EXPECT_EQ(terminations, 0);
  EXPECT_TRUE(pad->isVisible());
  EXPECT_NE(pad->Handle(), first);

  boxes.answers = {mrYes};
  platform.padDestroyed(pad->Handle());
  EXPECT_EQ(terminations, 1);
  EXPECT_NE(ReadFile(folder.IniPath()).find("x=160"), std::string::npos);
}

TEST_F(PadTest, FailedSaveKeepsThePadOpen) {
  Create();
  Show();
  QDir().mkpath(QString::fromStdString(folder.IniPath()));  // a folder where the file must go
  EXPECT_THROW(pad->FormCloseQuery(), IniWriteError);
  // Through the window's own close: the error box, and the program goes on.
  EXPECT_FALSE(pad->close());
  EXPECT_TRUE(pad->isVisible());
  EXPECT_EQ(boxes.errors, std::vector<QString>{QString::fromStdString("Unable to write to " +
                                                                      folder.IniPath() + ".")});
  EXPECT_EQ(terminations, 0);
}

}  // namespace

namespace {

TEST_F(PadTest, StandardCommandsTakeTheirUsualEffect) {
  Create();
  Show();
  pad->WmSystemMenuCommand(SC_MOVE);
  EXPECT_EQ(platform.keyboardMoves, std::vector<WindowHandle>{pad->Handle()});
  boxes.answers = {mrNo};
  pad->WmSystemMenuCommand(SC_CLOSE);  // asks the pad to close: the close query
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"confirm: Czy chcesz wyjsc z programu"});
  EXPECT_EQ(terminations, 0);
  auto restoreEnabled = [&] {
    for (const MenuItem& item : pad->Menu().Items())
      if (item.id == SC_RESTORE) return item.enabled;
    return false;
  };
  EXPECT_FALSE(restoreEnabled());
  pad->WmSystemMenuCommand(SC_MINIMIZE);
  EXPECT_TRUE(pad->isMinimized());
  EXPECT_TRUE(restoreEnabled());
}

// A session that cannot minimize the pad (sway): no Minimize button, the menu
// item greyed, and the command, should it come, leaves the pad as it is.
TEST_F(PadTest, NoMinimizeWhereTheSessionCannotMinimize) {
  platform.padCanMinimize = false;
  Create();
  Show();
  TitleBar* bar = pad->findChild<TitleBar*>("TitleBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->MinimizeButtonRect().isEmpty());
  EXPECT_FALSE(bar->CloseButtonRect().isEmpty());
  for (const MenuItem& item : pad->Menu().Items())
    if (item.id == SC_MINIMIZE) {
      EXPECT_FALSE(item.enabled);
    }
  pad->WmSystemMenuCommand(SC_MINIMIZE);
  EXPECT_FALSE(pad->isMinimized());
  EXPECT_TRUE(platform.minimizing.empty());
}

// The classic caption leaves a client area of H - 25 (a 3-pixel frame on
// each side and a 19-pixel caption), so the arrow buttons, H - 32 high at 4
// below the border, end 2 pixels above the client area's bottom; the frame
// is drawn in the buttons' own face colour.
TEST_F(PadTest, CaptionHeightAndFrameFace) {
  Create();
  Show();
  EXPECT_EQ(pad->ClientArea()->height(), pad->height() - 25);
  EXPECT_EQ(pad->ClientArea()->height() - pad->wLewo->geometry().bottom() - 1, 2);
  const QImage frame = pad->grab().toImage();
  const QImage button = pad->wLewo->grab().toImage();
  EXPECT_EQ(frame.pixelColor(2, pad->height() / 2), button.pixelColor(3, 3));
  EXPECT_EQ(frame.pixelColor(2, pad->height() / 2), ToQColor(clBtnFace));
}

}  // namespace

namespace {

TEST_F(PadTest, ThePlatformLearnsOfTheShownWindowAndOfModalWindows) {
  Create();
  Show();
  ASSERT_FALSE(platform.padShown.empty());
  EXPECT_EQ(platform.padShown.back(), (FakePlatform::PadShown{pad->Handle(), true}));
  // A modal window of the program sets the pad aside while it is open; its
  // place is the same afterwards.
  const QPoint place = pad->pos();
  QDialog box;
  QTimer::singleShot(0, &box, [&] {
    EXPECT_EQ(platform.modalOpen, std::vector<bool>{true});
    box.reject();
  });
  box.exec();
  EXPECT_EQ(platform.modalOpen, (std::vector<bool>{true, false}));
  EXPECT_EQ(pad->pos(), place);
  // A change of style: the new window is announced with the new style.
  pad->SetStayOnTop(false);
  EXPECT_EQ(platform.padShown.back(), (FakePlatform::PadShown{pad->Handle(), false}));
}

// The backend renews the pad's window once the manager has restored it over
// a full-screen window, which the toolkit may not have read yet. A new window
// made while the pad still counts as minimized would be mapped by the
// toolkit's own restore, before the backend could take it out of the manager.
TEST_F(PadTest, RenewalOfAPadRestoredBeforeTheToolkitKnowsMakesANormalWindow) {
  Create();
  Show();
  pad->showMinimized();
  ASSERT_TRUE(pad->windowState() & Qt::WindowMinimized);
  ASSERT_TRUE(platform.padRenewal);
  struct CreationStates : QObject {
    std::vector<Qt::WindowStates> states;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::PlatformSurface &&
          static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
              QPlatformSurfaceEvent::SurfaceCreated)
        states.push_back(static_cast<QWindow*>(watched)->windowStates());
      return false;
    }
  } created;
  pad->windowHandle()->installEventFilter(&created);
  const WindowHandle old = pad->Handle();
  platform.padRenewal();
  EXPECT_EQ(created.states, std::vector<Qt::WindowStates>{Qt::WindowNoState});
  EXPECT_NE(pad->Handle(), old);
  EXPECT_TRUE(pad->isVisible());
  EXPECT_FALSE(pad->windowState() & Qt::WindowMinimized);
  EXPECT_EQ(platform.padShown.back(), (FakePlatform::PadShown{pad->Handle(), true}));
}

TEST_F(PadTest, PressOnAnArrowOfThePadInTheForegroundHandsItBack) {
  Create();
  Show();
  // A window manager that made the pad the active window in spite of its
  // refusal of the focus: the arrow's key must still reach the target.
  platform.acceptActivation = false;
  platform.foreground = pad->Handle();
  platform.activations.clear();
  QTest::mouseClick(pad->wLewo, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(platform.activations, std::vector<WindowHandle>{kEditor});
  EXPECT_EQ(platform.keys, std::vector<VirtualKey>{VirtualKey::Left});
}

}  // namespace
