/*
 * Drives the settings dialog through its real widgets and checks what it shows, what it previews
 * on the pad and what it leaves in Settings. The fixture builds one dialog over a fake pad and
 * replaces its Save with a counter that can be told to throw. A test normally changes Settings or
 * the pad, calls Open, works the controls and calls Close, which then applies Settings to the pad.
 * The dialog object is reused between openings, so slider positions and enabled states carry over,
 * and several tests depend on that.
 */
#include "ui/konfiguracja.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <optional>

#include "core/colors.h"
#include "core/shutdown.h"
#include "ui/autor.h"
#include "ui/colorbox.h"
#include "ui/fonts.h"
#include "ui/groupbox.h"
#include "ui/qcolor.h"
#include "ui/trackbar.h"
#include "ui_fixtures.h"

namespace {

// The pad as the dialog sees it: records every change the preview makes.
class FakePad : public PadPreview, public PadPosition {
 public:
  int AlphaBlendValue() const override { return alpha; }
  // Counts calls, not changes, so a test can tell whether the dialog sent a value the pad already
  // had.
  void SetAlphaBlendValue(int value) override {
    alpha = value;
    ++alphaSets;
  }
  int PadWidth() const override { return width; }
  int PadHeight() const override { return height; }
  void SetPadWidth(int value) override { width = value; }
  void SetPadHeight(int value) override { height = value; }
  void SetPadColor(TColor value) override { colors.push_back(value); }
  // Records the width at the moment of the call. An entry of 112 therefore proves that the new
  // width was set before the arrows were laid out.
  void LayOutArrowsHorizontal() override { layouts.push_back(width); }
  // The pad acts as its own position object. It reports a fixed 160, 160 and ignores moves, so
  // nothing here can depend on the pad having moved.
  PadPosition& Position() override { return *this; }
  int Left() const override { return 160; }
  int Top() const override { return 160; }
  void SetLeft(int) override {}
  void SetTop(int) override {}

  // What the pad does when the dialog has closed: it applies Settings.
  void Apply(const TSettings& s) {
    // Keeps the low byte, so the fake's opacity stays within 0 to 255 whatever Settings holds: 30
    // stays 30, while 256 would become 0.
    alpha = s.Przezroczystosc & 0xFF;
    width = s.szerokosc;
    height = s.wysokosc;
  }

  int alpha = 255;
  int width = 124;
  int height = 54;
  int alphaSets = 0;
  std::vector<TColor> colors;
  std::vector<int> layouts;
};

// The expected text has to match the dialog's message character for character, including the
// quoted field name.
const QString kIleCzekacMessage =
    "Niepoprawna wartosc w polu \"Ile czekac by powtorzyc\". Wartosc ta nie zostala przyjeta.";
const QString kSzybkoscMessage =
    "Niepoprawna wartosc w polu \"Szybkosc powtorzen\". Wartosc ta nie zostala przyjeta.";

// The settings a test starts from: the defaults, with the workspace colour.
TSettings StartSettings() {
  return CommandDefaultSettings();
}

// Gives each test a fresh dialog, a fresh pad and reset settings. Message boxes get the answer No
// unless a test sets another one, so a restart question has no further effect by default.
class KonfiguracjaTest : public ::testing::Test, public UiContext {
 protected:
  KonfiguracjaTest() {
    InstallFontSubstitutions();
    boxes.answer = mrNo;
    Settings = StartSettings();
    // Cleared so that a snapshot left by an earlier test cannot pass for one taken by this test's
    // opening.
    SettingsAtOpen = TSettings{};
    // Brings the pad into line with Settings first, because opening the dialog reads opacity and
    // size from the pad.
    pad.Apply(Settings);
    dlg = std::make_unique<TFormKonfiguracja>(ctx, pad);
    dlg->Save = [this] {
      // Counted before the throw, so a failed save still shows up as an attempt.
      ++saves;
      if (failSave) throw IniWriteError("/tmp/strzalik.ini");
    };
  }

  // Showing the dialog is what triggers its activation, which copies the pad and Settings into the
  // controls. Texts or checks set before this call would be overwritten. A failed ASSERT leaves
  // only this helper, not the calling test.
  void Open() {
    dlg->show();
    ASSERT_TRUE(dlg->isVisible());
  }
  // Closes with a button and lets the pad apply Settings, as its command does.
  void Close(QPushButton* button) {
    // The order matters: the click lets the dialog finish with Settings, and only then does the
    // pad take them. After Cancel this is also what undoes the size and opacity preview on the
    // fake.
    button->click();
    ASSERT_FALSE(dlg->isVisible());
    pad.Apply(Settings);
  }
  void ShowPage(QWidget* page) { dlg->PageControl1->setCurrentWidget(page); }

  // Declared before dlg because members are destroyed in reverse order: the dialog keeps using the
  // pad and has to go first.
  FakePad pad;
  std::unique_ptr<TFormKonfiguracja> dlg;
  int saves = 0;
  bool failSave = false;
};

TEST_F(KonfiguracjaTest, DesignOfTheDialog) {
  EXPECT_EQ(dlg->objectName(), "FormKonfiguracja");
  EXPECT_EQ(dlg->windowTitle(), "Konfiguracja programu");
  EXPECT_EQ(dlg->size(), QSize(299, 334));
  // Equal minimum and maximum sizes mean the user cannot resize the window.
  EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
  EXPECT_EQ(dlg->pos(), QPoint(221, 192));
  EXPECT_FALSE(dlg->windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_TRUE(dlg->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(dlg->palette().color(QPalette::Window), QColor(200, 217, 166));
  EXPECT_EQ(dlg->font().pixelSize(), 11);
  EXPECT_EQ(dlg->font().family(), "MS Sans Serif");

  // One control as designed, found by its object name at any depth in the dialog. Positions are
  // relative to the control's own parent, which is why several rows start at 8, 8.
  struct Row {
    const char* name;
    QRect geometry;  // an empty size: the control takes the size of its text
    const char* caption;
    bool enabled;
  };
  const Row rows[] = {
      {"OK", {128, 304, 75, 25}, "&OK", true},
      {"Cancel", {216, 304, 75, 25}, "Cancel", true},
      {"PageControl1", {8, 8, 281, 289}, nullptr, true},
      {"GroupBox2", {8, 8, 257, 241}, " Pozostałe ustawienia  ", true},
      {"AktywnoscKlawiszy", {16, 16, 177, 17}, "Sygnalizuj aktywnosc klawiszy", true},
      {"NaWierzchu", {16, 40, 137, 17}, "Zawsze na wierzchu", true},
      {"Polozenie", {16, 64, 193, 17}, "Zapamiętuj położenie okna strzalik", true},
      {"ZapUst", {16, 88, 233, 17}, "Zapisuj ustawienia przy wyjsciu z programu", true},
      {"NaPaskuZadan", {16, 112, 217, 17}, "Pokazuj program na pasku zadań", true},
      {"PytajCzyWychodzic", {16, 136, 209, 17}, "Pytaj czy wychodzic z programu", true},
      {"Label2", {56, 184, 0, 0}, "Kolor programu", true},
      {"ColorBox1", {56, 200, 145, 22}, nullptr, true},
      {"GroupBox1", {16, 12, 113, 241}, " Przezroczystosc", true},
      {"Label5", {16, 16, 79, 26}, "Maksymalnie przezroczyste", true},
      {"PrzezroczystoscBar", {32, 40, 49, 177}, nullptr, true},
      {"Label1", {5, 223, 0, 0}, "Nie przezroczyste", true},
      {"Repetycja", {72, 16, 129, 17}, "&Repetycja wlaczona", true},
      {"Label3", {8, 64, 0, 0}, "Ile czekac by powtorzyc", false},
      {"IleCzekac", {8, 80, 121, 21}, nullptr, false},
      {"Label4", {144, 64, 0, 0}, "Szybkosc powtorzen", false},
      {"SzybkoscPowtorzen", {144, 80, 121, 21}, nullptr, false},
      {"Label6", {8, 240, 240, 13}, "Wszystkie wartosci należy podawac w ms.", true},
      {"Label7", {8, 120, 0, 0}, "Klawisze", true},
      {"Klawisze", {8, 136, 257, 21}, nullptr, true},
      {"Rozmiar", {8, 8, 257, 249}, " Rozmiar ", true},
      {"yLabel", {144, 13, 0, 0}, nullptr, true},
      {"yBar", {192, 24, 49, 177}, nullptr, true},
      {"xBar", {8, 192, 225, 33}, nullptr, true},
      {"xLabel", {120, 224, 0, 0}, nullptr, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* w = dlg->findChild<QWidget*>(row.name);
    ASSERT_NE(w, nullptr);
    // A row of width and height 0 checks just the position, since the size of such a label depends
    // on the font's metrics.
    if (row.geometry.isEmpty())
      EXPECT_EQ(w->pos(), row.geometry.topLeft());
    else
      EXPECT_EQ(w->geometry(), row.geometry);
    EXPECT_EQ(w->isEnabled(), row.enabled);
    // A null caption skips the text check. It is used for controls that have no caption and for
    // the two size labels, whose text is computed at each opening.
    if (row.caption) {
      // Reading the property covers labels, buttons and check boxes without a cast for each class.
      // A group box keeps its caption in title instead, so it is handled separately.
      QString text = w->property("text").toString();
      if (auto* box = qobject_cast<QGroupBox*>(w)) text = box->title();
      EXPECT_EQ(text, QString::fromUtf8(row.caption));
    }
  }

  QStringList tabs;
  for (int i = 0; i < dlg->PageControl1->count(); ++i) tabs << dlg->PageControl1->tabText(i);
  EXPECT_EQ(tabs, QStringList({"Ustawienia", "Przezroczystosc", "Repetycja", "Rozmiar"}));
  // The dialog starts on the repetition page although that is the third tab. Tests that need
  // another page visible have to call ShowPage.
  EXPECT_EQ(dlg->PageControl1->currentWidget(), dlg->TabSheet3);
  EXPECT_EQ(dlg->PageControl1->widget(0), dlg->Ustawienia);

  EXPECT_TRUE(dlg->OK->isDefault());
  EXPECT_FALSE(dlg->OK->icon().isNull());
  EXPECT_FALSE(dlg->Cancel->icon().isNull());
  EXPECT_EQ(dlg->ZapUst->toolTip(),
            "Jesli nie zaznaczone ustawienia sa zawsze zapamietywane przy wyjsciu z programu.");
  EXPECT_EQ(dlg->Label6->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
  EXPECT_TRUE(dlg->Label6->font().bold());
  EXPECT_TRUE(dlg->GroupBox2->font().bold() && dlg->GroupBox2->font().underline());
  EXPECT_EQ(dlg->GroupBox2->palette().color(QPalette::Active, QPalette::WindowText),
            QColor(Qt::blue));
  // The group box's bold, underlined blue caption does not reach its controls.
  EXPECT_FALSE(dlg->NaWierzchu->font().bold() || dlg->NaWierzchu->font().underline());
  EXPECT_EQ(dlg->NaWierzchu->palette().color(QPalette::Active, QPalette::WindowText),
            QColor(Qt::black));
  EXPECT_EQ(dlg->AktywnoscKlawiszy->font().family(), "Arial");
  EXPECT_EQ(dlg->xLabel->font().family(), "Verdana");

  const auto* vertical = dlg->PrzezroczystoscBar;
  EXPECT_EQ(vertical->orientation(), Qt::Vertical);
  EXPECT_TRUE(vertical->invertedAppearance());  // Min at the top
  // These ranges explain the numbers in the size labels: yBar spans 200 - 54 = 146 and xBar spans
  // 300 - 112 = 188. The lower bound of 60 keeps the slider from making the pad almost invisible.
  EXPECT_EQ(std::make_pair(vertical->minimum(), vertical->maximum()), std::make_pair(60, 255));
  EXPECT_EQ(std::make_pair(dlg->yBar->minimum(), dlg->yBar->maximum()), std::make_pair(54, 200));
  EXPECT_EQ(std::make_pair(dlg->xBar->minimum(), dlg->xBar->maximum()), std::make_pair(112, 300));
}

TEST_F(KonfiguracjaTest, TabOrderFollowsTheDesign) {
  const QStringList expected = {"OK",
                                "Cancel",
                                "PageControl1",
                                "AktywnoscKlawiszy",
                                "NaWierzchu",
                                "Polozenie",
                                "ZapUst",
                                "NaPaskuZadan",
                                "PytajCzyWychodzic",
                                "ColorBox1",
                                "PrzezroczystoscBar",
                                "Repetycja",
                                "IleCzekac",
                                "SzybkoscPowtorzen",
                                "Klawisze",
                                "yBar",
                                "xBar"};
  // Walks the focus chain once round, starting and ending at OK. The chain is circular and also
  // holds labels, pages and inner widgets, so names that are not expected are skipped and a name
  // met twice counts at its first place.
  QStringList seen;
  QWidget* w = dlg->OK;
  do {
    QWidget* named = w;
    // The tab bar stands for its page control.
    if (w->parentWidget() == dlg->PageControl1 &&
        !qobject_cast<QWidget*>(w)->inherits("QStackedWidget"))
      named = dlg->PageControl1;
    if (expected.contains(named->objectName()) && !seen.contains(named->objectName()))
      seen << named->objectName();
    w = w->nextInFocusChain();
  } while (w != dlg->OK);
  EXPECT_EQ(seen, expected);
}

// Grabs each page into build/artifacts so the layout can be looked at.
TEST_F(KonfiguracjaTest, PaintsEachPage) {
  Open();
  // Relative to the test executable, not the working directory, so the images land in the same
  // place wherever the test is started.
  const QString dir = QCoreApplication::applicationDirPath() + "/../artifacts";
  ASSERT_TRUE(QDir().mkpath(dir));
  const char* files[] = {"konfiguracja-1-ustawienia.png", "konfiguracja-2-przezroczystosc.png",
                         "konfiguracja-3-repetycja.png", "konfiguracja-4-rozmiar.png"};
  for (int i = 0; i < 4; ++i) {
    dlg->PageControl1->setCurrentIndex(i);
    const QImage image = dlg->grab().toImage();
    ASSERT_EQ(image.size(), QSize(299, 334));
    // The point lies below the page control, which ends at y = 297, and left of both buttons, so
    // it shows the dialog's own background on each page.
    EXPECT_EQ(image.pixelColor(3, 320), QColor(200, 217, 166));
    EXPECT_TRUE(image.save(dir + "/" + files[i]));
  }
  // The pages keep the style's colour; GroupBox1 has the dialog's of its own.
  dlg->PageControl1->setCurrentIndex(1);
  const QImage page = dlg->grab().toImage();
  // Both points are mapped to dialog coordinates because the image is a grab of the whole dialog.
  // The first is just inside the group box, the second in the strip left of it, where x = 5 is
  // short of the box's left edge at 16.
  const QPoint inGroup = dlg->GroupBox1->mapTo(dlg.get(), QPoint(2, 2));
  const QPoint besideGroup = dlg->TabSheet2->mapTo(dlg.get(), QPoint(5, 100));
  EXPECT_EQ(page.pixelColor(inGroup), QColor(200, 217, 166));
  EXPECT_EQ(page.pixelColor(besideGroup), QApplication::palette().color(QPalette::Window));
  // All four tabs fit without scroll buttons.
  const QTabBar* tabs = dlg->PageControl1->findChild<QTabBar*>();
  // The last tab's right edge has to lie within the bar. If it did not, Qt would add scroll
  // buttons or cut the tab off.
  EXPECT_LE(tabs->tabRect(3).right(), tabs->width());
}

// On the page "Rozmiar" the two bars meet at a corner: every tick mark of
// each is drawn, and none touches a tick mark or the channel of the other.
TEST_F(KonfiguracjaTest, SizeBarsTicksStandApartAtTheirCorner) {
  Open();
  ShowPage(dlg->TabSheet4);
  const QImage page = dlg->grab().toImage();
  // Tick and channel rectangles are in each bar's own coordinates. They are moved into the
  // dialog's so that the two bars can be compared with each other and with the grabbed image.
  auto inDialog = [&](const TTrackBar* bar, const QRect& r) {
    return QRect(bar->mapTo(dlg.get(), r.topLeft()), r.size());
  };
  const TTrackBar* bars[] = {dlg->yBar, dlg->xBar};
  for (int i = 0; i < 2; ++i) {
    const TTrackBar* bar = bars[i];
    // Index 1 - i picks the opposite bar, so the checks run in both directions.
    const TTrackBar* other = bars[1 - i];
    SCOPED_TRACE(bar->objectName().toStdString());
    ASSERT_EQ(bar->TickRects().size(), 4u);
    for (const QRect& tick : bar->TickRects()) {
      const QRect at = inDialog(bar, tick);
      for (int y = at.top(); y <= at.bottom(); ++y)
        for (int x = at.left(); x <= at.right(); ++x)
          EXPECT_EQ(page.pixelColor(x, y), QColor(Qt::black)) << x << ',' << y;
      // Grown by one pixel on each side so that touching counts as a collision. Ticks in columns
      // 10 and 11 do not intersect, but the first one grown covers 9 to 11 and does.
      const QRect around = at.adjusted(-1, -1, 1, 1);
      EXPECT_FALSE(around.intersects(inDialog(other, other->ChannelRect())));
      for (const QRect& otherTick : other->TickRects())
        EXPECT_FALSE(around.intersects(inDialog(other, otherTick)));
    }
  }
}

// A group box draws its frame from the middle of its caption down, so the
// frame's top line runs through the caption and above the first control;
// the about box's " Autor " box is drawn the same way.
TEST_F(KonfiguracjaTest, GroupBoxFramesRunThroughTheCaptionAboveTheFirstControl) {
  // Shown next to the settings dialog so that its group box can go through the same loop as the
  // dialog's three.
  TOautorze about(ctx);
  about.show();
  Open();
  for (QGroupBox* box : {dlg->GroupBox2, dlg->GroupBox1, dlg->Rozmiar, about.GroupBox1}) {
    SCOPED_TRACE(box->objectName().toStdString() + " " + box->title().toStdString());
    ASSERT_NE(dynamic_cast<ClassicGroupBox*>(box), nullptr);
    // A box's page has to be current for it to be laid out and visible. For the about box, whose
    // parent is not a page here, indexOf gives -1 and the step is skipped.
    if (dlg->PageControl1->indexOf(box->parentWidget()) >= 0) ShowPage(box->parentWidget());
    const QImage shot = box->grab().toImage();
    // The frame's top line, in a column right of the caption.
    const int x = shot.width() - 5;
    // Scans down from the top and stops at the first pixel in the shadow colour. It stays -1 if
    // none is found, which the next assertion reports.
    int frameTop = -1;
    for (int y = 0; y < shot.height() && frameTop < 0; ++y)
      if (shot.pixelColor(x, y) == ToQColor(clBtnShadow)) frameTop = y;
    ASSERT_GE(frameTop, 0);
    const int captionHeight = QFontMetrics(box->font()).height();
    // Allows one pixel of rounding around half the caption height. For a caption 13 pixels high,
    // 13 / 2 gives 6, so the line may be in row 5 or 6.
    EXPECT_GE(frameTop, captionHeight / 2 - 1);
    EXPECT_LE(frameTop, captionHeight / 2);
    // The frame is etched: a highlight line follows directly under the shadow line. The first
    // control therefore has to start below both.
    EXPECT_EQ(shot.pixelColor(x, frameTop + 1), ToQColor(clBtnHighlight));
    // Starts at the box's height and drops to the smallest top edge among direct children. Deeper
    // descendants are left out because their coordinates are relative to another parent.
    int firstControl = shot.height();
    for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      firstControl = std::min(firstControl, child->geometry().top());
    EXPECT_GT(firstControl, frameTop + 1);
  }
}

TEST_F(KonfiguracjaTest, ActivationAtDefaultSize) {
  Open();
  // The label shows the distance from the bar's minimum, not the width itself: 124 - 112 = 12 of
  // at most 188. The height of 54 is yBar's minimum, hence y= 0.
  EXPECT_EQ(dlg->xLabel->text(), "x= 12; (max 188)");
  EXPECT_EQ(dlg->yLabel->text(), "y= 0; (max 146)");
  EXPECT_EQ(dlg->PrzezroczystoscBar->value(), dlg->PrzezroczystoscBar->maximum());
  EXPECT_EQ(SettingsAtOpen, Settings);
  EXPECT_EQ(dlg->IleCzekac->text(), "1000");
  EXPECT_EQ(dlg->SzybkoscPowtorzen->text(), "100");
  EXPECT_EQ(pad.alphaSets, 0);  // the slider stood at 255 already
}

TEST_F(KonfiguracjaTest, ActivationCopiesThePadAndTheSettings) {
  Settings.ZapPolozenie = false;
  Settings.AktywnoscKlawiszy = false;
  Settings.PytajCzyWychodzic = false;
  // A negative delay is shown as it stands; opening the dialog does not correct or reject it.
  Settings.IleCzekac = -5;
  pad.alpha = 200;
  pad.width = 150;
  pad.height = 80;
  Open();
  // Opacity and size in the snapshot come from the pad, since these three values were changed
  // there and not in Settings.
  EXPECT_EQ(SettingsAtOpen.Przezroczystosc, 200);
  EXPECT_EQ(SettingsAtOpen.szerokosc, 150);
  EXPECT_EQ(SettingsAtOpen.wysokosc, 80);
  EXPECT_FALSE(dlg->Polozenie->isChecked());
  EXPECT_FALSE(dlg->AktywnoscKlawiszy->isChecked());
  EXPECT_FALSE(dlg->PytajCzyWychodzic->isChecked());
  EXPECT_TRUE(dlg->NaWierzchu->isChecked());
  EXPECT_TRUE(dlg->ZapUst->isChecked());
  EXPECT_TRUE(dlg->NaPaskuZadan->isChecked());
  EXPECT_EQ(dlg->IleCzekac->text(), "-5");
  EXPECT_EQ(dlg->xLabel->text(), "x= 38; (max 188)");
  EXPECT_EQ(dlg->yLabel->text(), "y= 26; (max 146)");
}

TEST_F(KonfiguracjaTest, LowOpacityIsRaisedOnThePadAndStoredByOk) {
  Settings.Przezroczystosc = 30;
  pad.Apply(Settings);
  Open();
  // The slider cannot go below 60, so 30 is raised to 60. That moves it from its earlier position
  // at 255, and the move runs the preview, which writes 60 to the pad.
  EXPECT_EQ(dlg->PrzezroczystoscBar->value(), 60);
  EXPECT_EQ(pad.alpha, 60);
  Close(dlg->OK);
  EXPECT_EQ(Settings.Przezroczystosc, 60);
}

TEST_F(KonfiguracjaTest, LowOpacityComesBackOnCancelAndStaysWhenTheSliderStandsAt60) {
  Settings.Przezroczystosc = 30;
  pad.Apply(Settings);
  Open();
  ASSERT_EQ(pad.alpha, 60);
  Close(dlg->Cancel);
  EXPECT_EQ(Settings.Przezroczystosc, 30);
  EXPECT_EQ(pad.alpha, 30);

  // The slider still stands at 60 from the first opening. Setting it again from 30 gives 60 once
  // more, so no change is signalled and the pad keeps its 30. OK then leaves 30 in Settings,
  // although the slider shows 60.
  Open();
  EXPECT_EQ(dlg->PrzezroczystoscBar->value(), 60);
  EXPECT_EQ(pad.alpha, 30);
  Close(dlg->OK);
  EXPECT_EQ(Settings.Przezroczystosc, 30);
}

TEST_F(KonfiguracjaTest, NarrowPadIsWidenedOnlyWhenTheXBarMoves) {
  // The x-bar stands at its design position 112: no change, no handler.
  pad.width = 100;
  Open();
  EXPECT_EQ(pad.width, 100);
  EXPECT_TRUE(pad.layouts.empty());
  Close(dlg->Cancel);

  // An opening at width 124 moves the bar off its minimum. Without this step the next opening
  // would find the bar at 112 already and would not signal a change.
  pad.width = 124;
  Open();
  Close(dlg->Cancel);
  pad.layouts.clear();

  pad.width = 100;
  Open();
  // The width of 100 is limited to 112, a real move from 124, so the handler widens the pad and
  // lays the arrows out at the new width.
  EXPECT_EQ(pad.width, 112);
  EXPECT_EQ(pad.layouts, std::vector<int>{112});
  EXPECT_EQ(dlg->xLabel->text(), "x= 0; (max 188)");
  Close(dlg->OK);
  EXPECT_EQ(Settings.szerokosc, 112);
}

TEST_F(KonfiguracjaTest, SlidersPreviewOnThePadWithTheirKeys) {
  Open();
  struct Step {
    Qt::Key key;
    int alpha;
  };
  // Arrow keys move by 1 and page keys by 2, with larger values downwards and to the right. The
  // second Page Up is at the lower bound already and changes nothing.
  const Step steps[] = {{Qt::Key_Home, 60},   {Qt::Key_PageDown, 62}, {Qt::Key_Down, 63},
                        {Qt::Key_Right, 64},  {Qt::Key_Up, 63},       {Qt::Key_Left, 62},
                        {Qt::Key_PageUp, 60}, {Qt::Key_PageUp, 60},   {Qt::Key_End, 255}};
  // Expected number of calls to the pad, raised only when a step changes the value. Of the nine
  // keys, eight do.
  int calls = 0;
  int last = pad.alpha;
  for (const Step& step : steps) {
    SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
    QTest::keyClick(dlg->PrzezroczystoscBar, step.key);
    EXPECT_EQ(dlg->PrzezroczystoscBar->value(), step.alpha);
    EXPECT_EQ(pad.alpha, step.alpha);
    if (step.alpha != last) ++calls;
    last = step.alpha;
    EXPECT_EQ(pad.alphaSets, calls);  // only a real change reaches the pad
  }

  QTest::keyClick(dlg->yBar, Qt::Key_End);
  EXPECT_EQ(pad.height, 200);
  EXPECT_EQ(dlg->yLabel->text(), "y= 146; (max 146)");
  QTest::keyClick(dlg->xBar, Qt::Key_End);
  EXPECT_EQ(pad.width, 300);
  EXPECT_EQ(pad.layouts.back(), 300);
  EXPECT_EQ(dlg->xLabel->text(), "x= 188; (max 188)");

  Close(dlg->OK);
  EXPECT_EQ(Settings.Przezroczystosc, 255);
  EXPECT_EQ(Settings.szerokosc, 300);
  EXPECT_EQ(Settings.wysokosc, 200);
}

TEST_F(KonfiguracjaTest, ColourChosenByTheUserRecoloursThePadAndIsStored) {
  Open();
  // The colour list is built when its page is shown, so reading or changing the box needs this
  // step first.
  ShowPage(dlg->Ustawienia);
  EXPECT_EQ(dlg->ColorBox1->currentText(), "clAppWorkSpace");
  // Filling the list and selecting the stored colour must not count as a choice by the user, or
  // each visit to the page would recolour the pad.
  EXPECT_TRUE(pad.colors.empty());
  QTest::keyClick(dlg->ColorBox1, Qt::Key_Down);
  EXPECT_EQ(dlg->ColorBox1->currentText(), "clBackground");
  EXPECT_EQ(pad.colors, std::vector<TColor>{static_cast<TColor>(0xFF000001)});
  Close(dlg->OK);
  EXPECT_EQ(Settings.Kolor, static_cast<TColor>(0xFF000001));
}

TEST_F(KonfiguracjaTest, UnlistedColourIsKeptByOk) {
  Settings.Kolor = 7;
  Open();
  Close(dlg->OK);  // the list was never built
  EXPECT_EQ(Settings.Kolor, 7);

  Open();
  ShowPage(dlg->Ustawienia);
  // The value 7 matches no entry, so nothing is selected. OK must then leave Settings.Kolor alone
  // instead of storing something for index -1.
  EXPECT_EQ(dlg->ColorBox1->currentIndex(), -1);
  Close(dlg->OK);
  EXPECT_EQ(Settings.Kolor, 7);
  EXPECT_TRUE(pad.colors.empty());

  // A colour the user picks from there on is stored as it stands.
  Open();
  ShowPage(dlg->Ustawienia);
  // With no entry selected, Down goes from index -1 to index 0.
  QTest::keyClick(dlg->ColorBox1, Qt::Key_Down);
  Close(dlg->OK);
  EXPECT_EQ(Settings.Kolor, 0);  // clBlack, the first entry
}

TEST_F(KonfiguracjaTest, EditTextsFollowTheNumberRule) {
  struct Row {
    const char* text;
    std::optional<int> value;  // nullopt: refused with the message
  };
  // Accepted are leading blanks, a sign, leading zeros and hexadecimal after $, 0x or x: $5DC is
  // 5*256 + 13*16 + 12 = 1500. A trailing blank, a unit, a fraction or missing digits refuse the
  // text. 2147483648 is one more than a 32-bit signed integer holds, while $FFFFFFFF is taken as a
  // 32-bit pattern and reads as -1.
  const Row rows[] = {
      {"1500", 1500},  {"  1500", 1500},   {"+1500", 1500}, {"01500", 1500}, {"$5DC", 1500},
      {"0x5dc", 1500}, {"x5DC", 1500},     {"-100", -100},  {"0", 0},        {"$FFFFFFFF", -1},
      {"1500 ", {}},   {"15 00", {}},      {"1500ms", {}},  {"1,5", {}},     {"", {}},
      {" ", {}},       {"2147483648", {}}, {"-", {}},       {"$", {}},
  };
  // Pointers to members let both edit boxes go through the same rows, each paired with its own
  // setting and message.
  struct Field {
    QLineEdit* TFormKonfiguracja::*edit;
    std::int32_t TSettings::*setting;
    const QString& message;
  };
  const Field fields[] = {
      {&TFormKonfiguracja::IleCzekac, &TSettings::IleCzekac, kIleCzekacMessage},
      {&TFormKonfiguracja::SzybkoscPowtorzen, &TSettings::SzybkoscPowtorzen, kSzybkoscMessage}};
  for (const Field& field : fields) {
    for (const Row& row : rows) {
      SCOPED_TRACE(field.message.toStdString() + " <" + row.text + ">");
      Settings = StartSettings();
      // No row yields 777, so finding it afterwards proves that a refused text left the old value
      // in place. It is set before Open because opening fills the edit box from Settings.
      Settings.*field.setting = 777;
      boxes.messages.clear();
      Open();
      ((*dlg).*field.edit)->setText(QString::fromUtf8(row.text));
      Close(dlg->OK);
      if (row.value) {
        EXPECT_EQ(Settings.*field.setting, *row.value);
        EXPECT_TRUE(boxes.messages.empty());
      } else {
        EXPECT_EQ(Settings.*field.setting, 777);
        EXPECT_EQ(boxes.messages, std::vector<QString>{field.message});
      }
      // A refused number does not keep the dialog open: it closes as accepted in both cases.
      EXPECT_EQ(dlg->result(), mrOk);
    }
  }
}

TEST_F(KonfiguracjaTest, BothEditsInvalidGiveTwoMessagesInOrder) {
  Open();
  dlg->IleCzekac->setText("abc");
  dlg->SzybkoscPowtorzen->setText("");
  Close(dlg->OK);
  // One bad field does not stop the reading of the next. Both messages appear, in the order of the
  // fields on the page.
  EXPECT_EQ(boxes.messages, (std::vector<QString>{kIleCzekacMessage, kSzybkoscMessage}));
  EXPECT_EQ(Settings.IleCzekac, 1000);
  EXPECT_EQ(Settings.SzybkoscPowtorzen, 100);
  EXPECT_EQ(dlg->result(), mrOk);

  Open();  // the stored values replace the texts
  EXPECT_EQ(dlg->IleCzekac->text(), "1000");
  EXPECT_EQ(dlg->SzybkoscPowtorzen->text(), "100");
}

// With repetition off, neither edit box is read at all: "abc" brings no message, and even the
// valid 12 is not stored.
TEST_F(KonfiguracjaTest, UncheckedRepetycjaReadsNoText) {
  Open();
  dlg->Repetycja->setChecked(false);
  dlg->IleCzekac->setText("abc");
  dlg->SzybkoscPowtorzen->setText("12");
  Close(dlg->OK);
  EXPECT_TRUE(boxes.messages.empty());
  EXPECT_FALSE(Settings.AutomatycznaRepetycja);
  EXPECT_EQ(Settings.IleCzekac, 1000);
  EXPECT_EQ(Settings.SzybkoscPowtorzen, 100);
}

TEST_F(KonfiguracjaTest, RepetycjaPageEnabledStatesAcrossOpenings) {
  // The order of the states is the two field labels, their two edit boxes and last the note
  // Label6, which follows a different rule from the other four.
  const auto states = [this] {
    return std::vector<bool>{dlg->Label3->isEnabled(), dlg->Label4->isEnabled(),
                             dlg->IleCzekac->isEnabled(), dlg->SzybkoscPowtorzen->isEnabled(),
                             dlg->Label6->isEnabled()};
  };
  using S = std::vector<bool>;
  Settings.AutomatycznaRepetycja = false;
  Open();
  EXPECT_FALSE(dlg->Repetycja->isChecked());
  // Opening with repetition off leaves the four controls in their designed disabled state and does
  // not touch Label6, which starts enabled.
  EXPECT_EQ(states(), (S{false, false, false, false, true}));

  dlg->Repetycja->setChecked(true);
  EXPECT_EQ(states(), (S{true, true, true, true, true}));
  dlg->Repetycja->setChecked(false);
  // Unchecking by hand runs the click handler, which disables Label6 too. This is how it differs
  // from the first opening with the same setting.
  EXPECT_EQ(states(), (S{false, false, false, false, false}));
  Close(dlg->Cancel);

  Open();  // activation only enables: Label6 stays as the last opening left it
  EXPECT_EQ(states(), (S{false, false, false, false, false}));
  Close(dlg->Cancel);

  Settings.AutomatycznaRepetycja = true;
  Open();
  EXPECT_TRUE(dlg->Repetycja->isChecked());
  EXPECT_EQ(states(), (S{true, true, true, true, true}));
  // A Cancel that unchecked it is taken back by the next activation.
  dlg->Repetycja->setChecked(false);
  Close(dlg->Cancel);
  Open();
  EXPECT_EQ(states(), (S{true, true, true, true, true}));
}

// The key pair's list: filled at each opening from Settings, taken on OK,
// left alone on Cancel, usable whether repetition is on or off.
TEST_F(KonfiguracjaTest, KlawiszeListChoosesTheKeyPair) {
  // The order of the entries is part of the settings format, because the index is what gets
  // stored: 0 for left and right, 1 for up and down, 2 for the page keys.
  QStringList items;
  for (int i = 0; i < dlg->Klawisze->count(); ++i) items << dlg->Klawisze->itemText(i);
  EXPECT_EQ(items, QStringList({"Strzałki w lewo i w prawo", "Strzałki w górę i w dół",
                                "Page Up i Page Down"}));
  EXPECT_EQ(dlg->Label7->buddy(), dlg->Klawisze);

  struct Row {
    // The stored value before opening, the index it should show, the choice made, the closing
    // button and the value expected afterwards. Each row sets Settings itself, so no row depends
    // on the one before.
    std::int32_t stored;
    int shown;
    int chosen;  // -1: left as shown
    bool ok;
    std::int32_t after;
  };
  const Row rows[] = {
      {0, 0, 2, true, 2},   // chosen and taken
      {2, 2, 1, true, 1},   //
      {1, 1, 0, false, 1},  // Cancel takes nothing
      {1, 1, -1, true, 1},  // OK without a change
      {7, 0, -1, true, 7},  // a value with no pair of its own shows Left/Right and stays
      {-3, 0, 1, true, 1},  // until another pair is chosen
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.stored << " -> " << row.chosen);
    Settings.Klawisze = row.stored;
    Open();
    EXPECT_EQ(dlg->Klawisze->currentIndex(), row.shown);
    if (row.chosen >= 0) dlg->Klawisze->setCurrentIndex(row.chosen);
    Close(row.ok ? dlg->OK : dlg->Cancel);
    EXPECT_EQ(Settings.Klawisze, row.after);
  }

  // Not greyed with repetition off: the keys are sent either way.
  Settings.AutomatycznaRepetycja = false;
  Open();
  EXPECT_FALSE(dlg->IleCzekac->isEnabled());
  EXPECT_TRUE(dlg->Klawisze->isEnabled());
  EXPECT_TRUE(dlg->Label7->isEnabled());
  dlg->Klawisze->setCurrentIndex(1);
  Close(dlg->OK);
  EXPECT_EQ(Settings.Klawisze, 1);
}

// The keys and the frame's Close button, on a modal opening. NaWierzchu is
// unticked before the key, so Settings shows whether OK's handler ran.
TEST_F(KonfiguracjaTest, KeysAndTheCloseButton) {
  struct Row {
    const char* name;
    std::function<void(TFormKonfiguracja&)> act;
    int result;
  };
  const Row rows[] = {
      {"Enter in an edit box",
       [](TFormKonfiguracja& d) { QTest::keyClick(d.IleCzekac, Qt::Key_Return); }, mrOk},
      {"Enter on a check box",
       [](TFormKonfiguracja& d) { QTest::keyClick(d.Repetycja, Qt::Key_Enter); }, mrOk},
      {"Enter on Cancel",
       [](TFormKonfiguracja& d) {
         d.Cancel->setFocus();
         QTest::keyClick(d.Cancel, Qt::Key_Return);
       },
       mrCancel},
      {"Esc", [](TFormKonfiguracja& d) { QTest::keyClick(d.IleCzekac, Qt::Key_Escape); }, mrCancel},
      {"Alt+O", [](TFormKonfiguracja& d) { QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier); },
       mrOk},
      {"Close button", [](TFormKonfiguracja& d) { d.close(); }, mrCancel},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Settings = StartSettings();
    bool acted = false;
    // ShowModal blocks, so the action is queued beforehand and runs once the modal loop starts.
    // The captured locals stay valid because ShowModal returns within the same pass of the loop.
    QTimer::singleShot(0, dlg.get(), [&] {
      // Key shortcuts such as Alt+O are matched against the active window, so the dialog is made
      // active explicitly.
      QApplication::setActiveWindow(dlg.get());
      dlg->NaWierzchu->setChecked(false);
      row.act(*dlg);
      acted = true;
      // Never leave a test hanging in the modal loop.
      if (dlg->isVisible()) dlg->done(mrNone);
    });
    const int result = dlg->ShowModal();
    EXPECT_TRUE(acted);
    EXPECT_EQ(result, row.result);
    // The default is true and the box was unticked, so Settings holds false after OK and still
    // true after any way of cancelling.
    EXPECT_EQ(Settings.NaWierzchu, row.result != mrOk);
  }
}

TEST_F(KonfiguracjaTest, AltRTogglesRepetycjaOnItsPageOnly) {
  Open();
  QApplication::setActiveWindow(dlg.get());
  ASSERT_TRUE(dlg->Repetycja->isChecked());
  QTest::keyClick(dlg.get(), Qt::Key_R, Qt::AltModifier);
  EXPECT_FALSE(dlg->Repetycja->isChecked());
  EXPECT_FALSE(dlg->IleCzekac->isEnabled());  // RepetycjaClick ran

  // On another page the check box is hidden and its shortcut must not fire. It was unchecked
  // above, so a wrong toggle would show as checked.
  ShowPage(dlg->TabSheet4);
  QTest::keyClick(dlg.get(), Qt::Key_R, Qt::AltModifier);
  EXPECT_FALSE(dlg->Repetycja->isChecked());
}

// Changing this option in either direction writes the settings once on OK, without waiting for the
// program to exit and without the restart question.
TEST_F(KonfiguracjaTest, ChangedSaveOnExitOptionSavesAtOnceWithoutAQuestion) {
  for (bool from : {true, false}) {
    SCOPED_TRACE(from);
    Settings.ZapamietywacUstawienia = from;
    saves = 0;
    Open();
    dlg->ZapUst->setChecked(!from);
    Close(dlg->OK);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Settings.ZapamietywacUstawienia, !from);
    EXPECT_TRUE(boxes.confirms.empty());
  }
}

// Both the save-on-exit and the taskbar option change here, and the answer is set to Yes. Because
// saving fails first, the restart question must not appear and nothing may be started or ended.
TEST_F(KonfiguracjaTest, FailedSaveEndsTheStepsButTheDialogStillCloses) {
  failSave = true;
  boxes.answer = mrYes;
  Open();
  dlg->ZapUst->setChecked(false);
  dlg->NaPaskuZadan->setChecked(false);
  EXPECT_THROW(dlg->OKClick(), IniWriteError);  // the handler lets it through
  EXPECT_EQ(saves, 1);

  // This time the click arrives as mouse events instead of a direct call. The exception ends as an
  // error box, and the dialog closes as accepted. Saving is tried again, so the count reaches 2.
  QTest::mouseClick(dlg->OK, Qt::LeftButton);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(boxes.errors, std::vector<QString>{"Unable to write to /tmp/strzalik.ini."});
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), mrOk);
  EXPECT_TRUE(boxes.confirms.empty());
  EXPECT_TRUE(os.started.empty());
  EXPECT_EQ(terminations, 0);
}

// Covers the taskbar option in both directions, each with its own question text. After Yes the
// settings are saved once, the program's executable is started and the running one ends.
TEST_F(KonfiguracjaTest, YesToTheRestartSavesStartsTheOwnExecutableAndEnds) {
  for (bool turnedOn : {true, false}) {
    SCOPED_TRACE(turnedOn);
    Settings.PokazNaPasku = !turnedOn;
    saves = terminations = 0;
    boxes.confirms.clear();
    os.started.clear();
    boxes.answer = mrYes;
    Open();
    dlg->NaPaskuZadan->setChecked(turnedOn);
    Close(dlg->OK);
    EXPECT_EQ(boxes.confirms,
              std::vector<QString>{turnedOn ? RestartQuestionOn : RestartQuestionOff});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(os.started, std::vector<std::string>{os.exePath});
    EXPECT_EQ(terminations, 1);
    // The result is mrCancel although OK was pressed and Settings keeps the new value, so a caller
    // cannot tell from the result alone that nothing was accepted.
    EXPECT_EQ(dlg->result(), mrCancel);
    EXPECT_EQ(Settings.PokazNaPasku, turnedOn);
  }
}

// If the new process cannot be started, the current one must not end, or the user would be left
// with no program. The settings have been saved by then, and the dialog closes with mrOk like an
// ordinary acceptance.
TEST_F(KonfiguracjaTest, FailedRestartKeepsTheProgramRunning) {
  Settings.PokazNaPasku = false;
  boxes.answer = mrYes;
  os.startSucceeds = false;
  Open();
  dlg->NaPaskuZadan->setChecked(true);
  QTest::mouseClick(dlg->OK, Qt::LeftButton);
  EXPECT_EQ(boxes.errors,
            std::vector<QString>{QString::fromStdString("Unable to start " + os.exePath + ".")});
  EXPECT_EQ(os.started, std::vector<std::string>{os.exePath});
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(terminations, 0);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), mrOk);
  EXPECT_TRUE(Settings.PokazNaPasku);
}

// No and Cancel mean the same here: the new taskbar setting is kept in memory, but it is not
// written at once and nothing is restarted.
TEST_F(KonfiguracjaTest, OtherAnswersToTheRestartDoNothingFurther) {
  for (int answer : {int(mrNo), int(mrCancel)}) {
    SCOPED_TRACE(answer);
    Settings.PokazNaPasku = true;
    boxes.answer = answer;
    boxes.confirms.clear();
    Open();
    dlg->NaPaskuZadan->setChecked(false);
    Close(dlg->OK);
    EXPECT_EQ(boxes.confirms.size(), 1u);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(os.started.empty());
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(dlg->result(), mrOk);
    EXPECT_FALSE(Settings.PokazNaPasku);
  }
}

// What counts is the final state against the state at opening, not the number of clicks, so
// switching off and on again is no change.
TEST_F(KonfiguracjaTest, TaskbarOptionOnAndOffAgainAsksNothing) {
  boxes.answer = mrYes;
  Open();
  dlg->NaPaskuZadan->setChecked(false);
  dlg->NaPaskuZadan->setChecked(true);
  Close(dlg->OK);
  EXPECT_TRUE(boxes.confirms.empty());
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(terminations, 0);
}

}  // namespace

namespace {

TEST_F(KonfiguracjaTest, ScalesWithTheDisplayResolution) {
  const QRect okAt96 = dlg->OK->geometry();
  // 96 is the resolution of the design, so scaling for it must leave sizes and positions as they
  // were.
  dlg->ScaleForDisplay(96);
  EXPECT_EQ(dlg->size(), QSize(299, 334));
  EXPECT_EQ(dlg->OK->geometry(), okAt96);

  dlg->ScaleForDisplay(144);
  EXPECT_EQ(dlg->font().pixelSize(), 17);  // 11 * 144 / 96, rounded
  EXPECT_EQ(dlg->Label6->font().pixelSize(), 17) << "controls with fonts of their own too";
  EXPECT_TRUE(dlg->Label6->font().bold());
  // Geometry follows the measured height of the scaled font against the design's 13 pixels, not
  // 144 / 96 itself. The real ratio depends on the installed font, so the expected values are
  // computed from it.
  const double ratio = QFontMetrics(dlg->font()).height() / 13.0;
  // Guards against a ratio near 1, with which the checks below would pass even if nothing had been
  // scaled.
  ASSERT_GT(ratio, 1.2);
  EXPECT_EQ(dlg->size(), QSize(std::lround(299 * ratio), std::lround(334 * ratio)));
  // Position and size are each scaled and rounded separately, halves away from zero. With a ratio
  // of 1.5, for example, a width of 75 gives 112.5 and becomes 113.
  EXPECT_EQ(dlg->OK->geometry(), QRect(std::lround(128 * ratio), std::lround(304 * ratio),
                                       std::lround(75 * ratio), std::lround(25 * ratio)));
  EXPECT_EQ(dlg->PrzezroczystoscBar->pos(),
            QPoint(std::lround(32 * ratio), std::lround(40 * ratio)));
}

}  // namespace
