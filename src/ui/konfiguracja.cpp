#include "ui/konfiguracja.h"
#include "ui/placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>
#include <limits>
#include <vector>

#include "core/colors.h"
#include "core/key_pair.h"
#include "core/shutdown.h"
#include "core/strings.h"
#include "ui/colorbox.h"
#include "ui/dialog_frame.h"
#include "ui/fonts.h"
#include "ui/groupbox.h"
#include "ui/guard.h"
#include "ui/qcolor.h"
#include "ui/scale.h"
#include "ui/trackbar.h"

namespace {

// The dialog's pale green, red 200, green 217, blue 166.
constexpr TColor kDialogColor = 10934728;
// The first opening's place, from the top-left corner of the pad's monitor.
const QPoint kDesignPlace(221, 192);

// The place a control was designed at, for 96 dots per inch.
constexpr const char* kDesignRect = "designRect";
// The text height the design was laid out with.
constexpr int kDesignTextHeight = 13;

// Design positions start at the x-bar's and y-bar's minimum.
constexpr int kXMin = 112;

template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  // Kept for the scaling on displays of another resolution.
  widget->setProperty(kDesignRect, QRect(left, top, width, height));
  return widget;
}

// A control of a group box or page: its own font and black text.
template <class W>
W* Control(W* widget, const char* name, int left, int top, int width, int height,
           const QFont& font) {
  Place(widget, name, left, top, width, height);
  widget->setFont(font);
  SetTextColor(widget, clBlack);
  return widget;
}

// A label that takes the size of its text.
QLabel* AutoLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
                  const QFont& font) {
  auto* label = Control(new QLabel(text, parent), name, left, top, 0, 0, font);
  label->adjustSize();
  return label;
}

QGroupBox* GroupBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QString& caption) {
  auto* box = Place(new ClassicGroupBox(caption, parent), name, left, top, width, height);
  box->setFont(Face("MS Sans Serif", 11, true, true));
  SetTextColor(box, clBlue);
  // The caption's blanks cut the frame line; a screen reader needs none.
  box->setAccessibleName(caption.trimmed());
  return box;
}

QWidget* Page(const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  // The pages keep the button-face colour of the style; the dialog's pale
  // green shows around the page control and in GroupBox1.
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  page->setPalette(palette);
  page->setAutoFillBackground(true);
  return page;
}

// Tabs with the narrow padding of the window system's page control, so
// that the four captions fit the page control's width without scrolling.
class NarrowTabsStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 12;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// A button's image, drawn in a 16-pixel square at any scale.
QIcon Glyph(const QColor& color, std::initializer_list<std::initializer_list<QPointF>> strokes) {
  std::vector<QList<QPointF>> lines;
  for (const auto& stroke : strokes) lines.emplace_back(stroke);
  return VectorIcon(QSize(16, 16), [color, lines](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QList<QPointF>& points : lines)
      painter.drawPolyline(points.data(), int(points.size()));
  });
}

}  // namespace

TFormKonfiguracja::TFormKonfiguracja(AppContext& ctx, PadPreview& pad, QWidget* parent)
    : QDialog(parent), ctx_(ctx), pad_(pad) {
  UseDialogFrame(*this);
  Save = [this] { ctx_.settings.SaveSettings(pad_.Position()); };
  setObjectName("FormKonfiguracja");
  setWindowTitle(QString::fromUtf8("Konfiguracja programu"));
  setFont(Face("MS Sans Serif", 11));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(kDialogColor));
  setPalette(palette);
  setAutoFillBackground(true);
  setFixedSize(299, 334);
  // Placed explicitly, so Qt does not centre it over its parent; later
  // openings keep wherever the user moved it.
  move(kDesignPlace);
  CreateControls();
  SetTabOrder();
  ScaleForDisplay(logicalDpiY());
}

void TFormKonfiguracja::ScaleForDisplay(int dpi) {
  if (dpi <= 0 || dpi == 96) return;
  // Font heights are given for 96 dots per inch.
  auto scaleFont = [dpi](QWidget* w) {
    QFont font = w->font();
    font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * dpi / 96.0)));
    w->setFont(font);
  };
  scaleFont(this);
  const QList<QWidget*> children = findChildren<QWidget*>();
  for (QWidget* w : children)
    if (w->testAttribute(Qt::WA_SetFont)) scaleFont(w);
  // Places and sizes follow the text height that the fonts now have.
  const int textHeight = QFontMetrics(font()).height();
  auto scale = [textHeight](int v) {
    return static_cast<int>(std::lround(double(v) * textHeight / kDesignTextHeight));
  };
  for (QWidget* w : children) {
    const QVariant design = w->property(kDesignRect);
    if (!design.isValid()) continue;
    const QRect r = design.toRect();
    w->setGeometry(scale(r.x()), scale(r.y()), scale(r.width()), scale(r.height()));
    if (auto* label = qobject_cast<QLabel*>(w); label && r.width() == 0) label->adjustSize();
  }
  setFixedSize(scale(299), scale(334));
}

void TFormKonfiguracja::CreateControls() {
  const QFont plain = Face("MS Sans Serif", 11);
  const QFont bold = Face("MS Sans Serif", 11, true);
  const QFont verdana = Face("Verdana", 11);

  OK = Place(new QPushButton("&OK", this), "OK", 128, 304, 75, 25);
  OK->setIcon(Glyph(QColor(0, 128, 0), {{{3, 8.5}, {6.5, 12}, {13, 4}}}));
  OK->setDefault(true);
  OK->installEventFilter(this);
  connect(OK, &QPushButton::clicked, this, [this] { Press(mrOk, &TFormKonfiguracja::OKClick); });

  Cancel = Place(new QPushButton("Cancel", this), "Cancel", 216, 304, 75, 25);
  Cancel->setIcon(Glyph(QColor(192, 0, 0), {{{4, 4}, {12, 12}}, {{12, 4}, {4, 12}}}));
  connect(Cancel, &QPushButton::clicked, this,
          [this] { Press(mrCancel, &TFormKonfiguracja::CancelClick); });

  PageControl1 = Place(new QTabWidget(this), "PageControl1", 8, 8, 281, 289);
  auto* tabStyle = new NarrowTabsStyle;
  tabStyle->setParent(this);
  PageControl1->findChild<QTabBar*>()->setStyle(tabStyle);

  // Page "Ustawienia".
  Ustawienia = Page("Ustawienia");
  GroupBox2 = GroupBox(Ustawienia, "GroupBox2", 8, 8, 257, 241,
                       QString::fromUtf8(" Pozostałe ustawienia  "));
  auto checkBox = [&](const char* name, int top, int width, const char* caption,
                      const QFont& font) {
    return Control(new QCheckBox(QString::fromUtf8(caption), GroupBox2), name, 16, top, width, 17,
                   font);
  };
  AktywnoscKlawiszy =
      checkBox("AktywnoscKlawiszy", 16, 177, "Sygnalizuj aktywnosc klawiszy", Face("Arial", 11));
  NaWierzchu = checkBox("NaWierzchu", 40, 137, "Zawsze na wierzchu", plain);
  Polozenie = checkBox("Polozenie", 64, 193, "Zapamiętuj położenie okna strzalik", plain);
  ZapUst = checkBox("ZapUst", 88, 233, "Zapisuj ustawienia przy wyjsciu z programu", plain);
  ZapUst->setToolTip(QString::fromUtf8(
      "Jesli nie zaznaczone ustawienia sa zawsze zapamietywane przy wyjsciu z programu."));
  NaPaskuZadan = checkBox("NaPaskuZadan", 112, 217, "Pokazuj program na pasku zadań", plain);
  PytajCzyWychodzic =
      checkBox("PytajCzyWychodzic", 136, 209, "Pytaj czy wychodzic z programu", plain);
  Label2 = AutoLabel(GroupBox2, "Label2", 56, 184, QString::fromUtf8("Kolor programu"), bold);
  ColorBox1 = Control(new TColorBox(GroupBox2), "ColorBox1", 56, 200, 145, 22, plain);
  connect(ColorBox1, &TColorBox::Change, this, &TFormKonfiguracja::ColorBox1Change);
  PageControl1->addTab(Ustawienia, QString::fromUtf8("Ustawienia"));

  // Page "Przezroczystosc".
  TabSheet2 = Page("TabSheet2");
  GroupBox1 = GroupBox(TabSheet2, "GroupBox1", 16, 12, 113, 241, " Przezroczystosc");
  {
    QPalette own = GroupBox1->palette();
    own.setColor(QPalette::Window, ToQColor(kDialogColor));
    GroupBox1->setPalette(own);
    GroupBox1->setAutoFillBackground(true);
  }
  Label5 = Control(new QLabel(QString::fromUtf8("Maksymalnie przezroczyste"), GroupBox1), "Label5",
                   16, 16, 79, 26, verdana);
  Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label5->setWordWrap(true);
  PrzezroczystoscBar = Place(new TTrackBar(Qt::Vertical, 60, 255, 255, GroupBox1),
                             "PrzezroczystoscBar", 32, 40, 49, 177);
  connect(PrzezroczystoscBar, &QSlider::valueChanged, this,
          &TFormKonfiguracja::PrzezroczystoscBarChange);
  Label1 = AutoLabel(GroupBox1, "Label1", 5, 223, QString::fromUtf8("Nie przezroczyste"), verdana);
  PageControl1->addTab(TabSheet2, QString::fromUtf8("Przezroczystosc"));

  // Page "Repetycja".
  TabSheet3 = Page("TabSheet3");
  Repetycja = Control(new QCheckBox(QString::fromUtf8("&Repetycja wlaczona"), TabSheet3),
                      "Repetycja", 72, 16, 129, 17, plain);
  Repetycja->installEventFilter(this);
  // toggled, not clicked: setting Checked to another value runs the handler
  // as a click does.
  connect(Repetycja, &QCheckBox::toggled, this, &TFormKonfiguracja::RepetycjaClick);
  Label3 =
      AutoLabel(TabSheet3, "Label3", 8, 64, QString::fromUtf8("Ile czekac by powtorzyc"), plain);
  Label3->setEnabled(false);
  IleCzekac = Control(new QLineEdit(TabSheet3), "IleCzekac", 8, 80, 121, 21, plain);
  IleCzekac->setEnabled(false);
  Label4 = AutoLabel(TabSheet3, "Label4", 144, 64, QString::fromUtf8("Szybkosc powtorzen"), plain);
  Label4->setEnabled(false);
  SzybkoscPowtorzen =
      Control(new QLineEdit(TabSheet3), "SzybkoscPowtorzen", 144, 80, 121, 21, plain);
  SzybkoscPowtorzen->setEnabled(false);
  // An edit box takes any text: no length limit.
  IleCzekac->setMaxLength(std::numeric_limits<int>::max());
  SzybkoscPowtorzen->setMaxLength(std::numeric_limits<int>::max());
  Label6 =
      Control(new QLabel(QString::fromUtf8("Wszystkie wartosci należy podawac w ms."), TabSheet3),
              "Label6", 8, 240, 240, 13, bold);
  SetTextColor(Label6, clRed);
  // The key pair, in the free space under the edit boxes and as wide as both.
  // Not tied to Repetycja: the keys are sent with or without repetition.
  Label7 = AutoLabel(TabSheet3, "Label7", 8, 120, QString::fromUtf8("Klawisze"), plain);
  Klawisze = Control(new QComboBox(TabSheet3), "Klawisze", 8, 136, 257, 21, plain);
  // Each row carries the value of Klawisze it stands for.
  Klawisze->addItem(QString::fromUtf8("Strzałki w lewo i w prawo"), KlawiszeOf(KeyPair::LeftRight));
  Klawisze->addItem(QString::fromUtf8("Strzałki w górę i w dół"), KlawiszeOf(KeyPair::UpDown));
  Klawisze->addItem(QString::fromUtf8("Page Up i Page Down"), KlawiszeOf(KeyPair::PageUpPageDown));
  Label7->setBuddy(Klawisze);
  PageControl1->addTab(TabSheet3, QString::fromUtf8("Repetycja"));

  // Page "Rozmiar".
  TabSheet4 = Page("TabSheet4");
  Rozmiar = GroupBox(TabSheet4, "Rozmiar", 8, 8, 257, 249, " Rozmiar ");
  yLabel = AutoLabel(Rozmiar, "yLabel", 144, 13, QString(), verdana);
  yBar = Place(new TTrackBar(Qt::Vertical, 54, 200, 54, Rozmiar), "yBar", 192, 24, 49, 177);
  connect(yBar, &QSlider::valueChanged, this, &TFormKonfiguracja::yBarChange);
  xBar =
      Place(new TTrackBar(Qt::Horizontal, kXMin, 300, kXMin, Rozmiar, 18), "xBar", 8, 192, 225, 33);
  connect(xBar, &QSlider::valueChanged, this, &TFormKonfiguracja::xBarChange);
  xLabel = AutoLabel(Rozmiar, "xLabel", 120, 224, QString(), verdana);
  PageControl1->addTab(TabSheet4, QString::fromUtf8("Rozmiar"));

  PageControl1->setCurrentWidget(TabSheet3);
  NameControls();
}

void TFormKonfiguracja::NameControls() {
  // A label's buddy takes its text as the accessible name (an edit box) or
  // is labelled by it (the colour list, which names itself by its entry).
  Label2->setBuddy(ColorBox1);
  Label3->setBuddy(IleCzekac);
  Label4->setBuddy(SzybkoscPowtorzen);
  // The sliders' captions are their group boxes and the labels at their ends.
  PrzezroczystoscBar->setAccessibleName(GroupBox1->accessibleName());
  PrzezroczystoscBar->setAccessibleDescription(
      QString::fromUtf8("Od „%1” u góry do „%2” u dołu.").arg(Label5->text(), Label1->text()));
  xBar->setAccessibleName(QString::fromUtf8("Szerokość"));
  yBar->setAccessibleName(QString::fromUtf8("Wysokość"));
}

void TFormKonfiguracja::SetTabOrder() {
  const QList<QWidget*> order = {OK,
                                 Cancel,
                                 PageControl1,
                                 AktywnoscKlawiszy,
                                 NaWierzchu,
                                 Polozenie,
                                 ZapUst,
                                 NaPaskuZadan,
                                 PytajCzyWychodzic,
                                 ColorBox1,
                                 PrzezroczystoscBar,
                                 Repetycja,
                                 IleCzekac,
                                 SzybkoscPowtorzen,
                                 Klawisze,
                                 yBar,
                                 xBar};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  // No control is named active: the first in the tab order has the focus.
  OK->setFocus();
}

int TFormKonfiguracja::ShowModal() {
  modalResult_ = mrNone;
  const int result = exec();
  // A loop ended from outside (the program quitting) counts as cancelled.
  if (result == mrNone) {
    hide();
    return mrCancel;
  }
  return result;
}

void TFormKonfiguracja::reject() {
  done(mrCancel);
}

void TFormKonfiguracja::Press(int result, void (TFormKonfiguracja::*handler)()) {
  modalResult_ = result;
  // The dialog closes all the same when the handler failed.
  Guarded(ctx_.boxes, [&] { (this->*handler)(); });
  done(modalResult_);
}

void TFormKonfiguracja::setVisible(bool visible) {
  // Placed before its window exists, so that the place is the frame's.
  if (visible && !placed_) {
    placed_ = true;
    move(FirstPlace(kDesignPlace, parentWidget()));
  }
  QDialog::setVisible(visible);
}

void TFormKonfiguracja::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show is the window system restoring the window, not a new
  // opening.
  if (event->spontaneous()) return;
  // The control that had the focus when the dialog closed has it again; Qt
  // would move it on to the next control at each opening.
  if (lastFocus_) lastFocus_->setFocus();
  FormActivate();
}

void TFormKonfiguracja::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) lastFocus_ = focusWidget();
  QDialog::hideEvent(event);
}

void TFormKonfiguracja::keyPressEvent(QKeyEvent* event) {
  // Esc presses Cancel, so its handler runs; QDialog would only reject.
  // Enter is QDialog's: the default button, or the button with the focus.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Cancel->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormKonfiguracja::mouseReleaseEvent(QMouseEvent* event) {
  QDialog::mouseReleaseEvent(event);
  // Only the dialog's own surface, not a control that let the click through.
  if (!childAt(event->position().toPoint())) FormClick();
}

bool TFormKonfiguracja::eventFilter(QObject* watched, QEvent* event) {
  // Alt+O and Alt+R act at once, without Qt's delayed "animated" click.
  if (event->type() == QEvent::Shortcut) {
    if (watched == OK) {
      OK->click();
      return true;
    }
    if (watched == Repetycja) {
      Repetycja->setFocus(Qt::ShortcutFocusReason);
      Repetycja->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormKonfiguracja::FormActivate() {
  const TSettings& Settings = ctx_.settings.Settings;
  TSettings& SettingsAtOpen = ctx_.settings.SettingsAtOpen;
  SettingsAtOpen = Settings;
  SettingsAtOpen.Przezroczystosc = pad_.AlphaBlendValue();
  SettingsAtOpen.szerokosc = pad_.PadWidth();
  SettingsAtOpen.wysokosc = pad_.PadHeight();

  PrzezroczystoscBar->setValue(SettingsAtOpen.Przezroczystosc);
  xBar->setValue(SettingsAtOpen.szerokosc);
  yBar->setValue(SettingsAtOpen.wysokosc);

  AktywnoscKlawiszy->setChecked(SettingsAtOpen.AktywnoscKlawiszy);
  NaWierzchu->setChecked(SettingsAtOpen.NaWierzchu);
  Polozenie->setChecked(SettingsAtOpen.ZapPolozenie);
  ZapUst->setChecked(SettingsAtOpen.ZapamietywacUstawienia);
  NaPaskuZadan->setChecked(SettingsAtOpen.PokazNaPasku);
  PytajCzyWychodzic->setChecked(SettingsAtOpen.PytajCzyWychodzic);

  ColorBox1->SetSelected(SettingsAtOpen.Kolor);
  Repetycja->setChecked(SettingsAtOpen.AutomatycznaRepetycja);

  SzybkoscPowtorzen->setText(QString::number(SettingsAtOpen.SzybkoscPowtorzen));
  IleCzekac->setText(QString::number(SettingsAtOpen.IleCzekac));
  Klawisze->setCurrentIndex(Klawisze->findData(KlawiszeOf(KeyPairOf(SettingsAtOpen.Klawisze))));

  // Enables only: Label6 keeps whatever state it has.
  if (Repetycja->isChecked()) {
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(SzybkoscPowtorzen), static_cast<QWidget*>(IleCzekac)})
      w->setEnabled(true);
  }

  UpdateXLabel();
  UpdateYLabel();
}

void TFormKonfiguracja::PrzezroczystoscBarChange() {
  pad_.SetAlphaBlendValue(PrzezroczystoscBar->value() & 0xFF);
}

void TFormKonfiguracja::xBarChange() {
  pad_.SetPadWidth(xBar->value());
  pad_.LayOutArrowsHorizontal();
  UpdateXLabel();
}

void TFormKonfiguracja::yBarChange() {
  pad_.SetPadHeight(yBar->value());
  UpdateYLabel();
}

void TFormKonfiguracja::ColorBox1Change() {
  pad_.SetPadColor(ColorBox1->Selected());
}

void TFormKonfiguracja::RepetycjaClick() {
  const bool on = Repetycja->isChecked();
  const QList<QWidget*> order =
      on ? QList<QWidget*>{Label4, Label3, Label6, SzybkoscPowtorzen, IleCzekac}
         : QList<QWidget*>{Label6, Label4, Label3, SzybkoscPowtorzen, IleCzekac};
  for (QWidget* w : order) w->setEnabled(on);
}

void TFormKonfiguracja::OKClick() {
  TSettings& Settings = ctx_.settings.Settings;
  const TSettings& SettingsAtOpen = ctx_.settings.SettingsAtOpen;
  Settings.Przezroczystosc = pad_.AlphaBlendValue();
  Settings.ZapPolozenie = Polozenie->isChecked();
  Settings.NaWierzchu = NaWierzchu->isChecked();
  Settings.AktywnoscKlawiszy = AktywnoscKlawiszy->isChecked();
  Settings.ZapamietywacUstawienia = ZapUst->isChecked();
  Settings.PokazNaPasku = NaPaskuZadan->isChecked();
  Settings.PytajCzyWychodzic = PytajCzyWychodzic->isChecked();
  Settings.szerokosc = pad_.PadWidth();
  Settings.wysokosc = pad_.PadHeight();
  // With no entry selected (the pad's colour is none of the list's) the
  // colour the user never touched is kept rather than replaced.
  if (ColorBox1->HasSelection()) Settings.Kolor = ColorBox1->Selected();
  Settings.AutomatycznaRepetycja = Repetycja->isChecked();
  // A value with no pair of its own (a later version's) stays unless the
  // user chose another pair than the Left/Right it means here.
  const KeyPair chosen = KeyPairOf(Klawisze->currentData().toInt());
  if (chosen != KeyPairOf(Settings.Klawisze)) Settings.Klawisze = KlawiszeOf(chosen);

  if (Repetycja->isChecked()) {
    if (auto value = ParseInteger(IleCzekac->text().toStdString()))
      Settings.IleCzekac = *value;
    else
      ctx_.boxes.ShowMessage(QString::fromUtf8(
          "Niepoprawna wartosc w polu \"Ile czekac by powtorzyc\". Wartosc ta nie zostala "
          "przyjeta."));
    if (auto value = ParseInteger(SzybkoscPowtorzen->text().toStdString()))
      Settings.SzybkoscPowtorzen = *value;
    else
      ctx_.boxes.ShowMessage(QString::fromUtf8(
          "Niepoprawna wartosc w polu \"Szybkosc powtorzen\". Wartosc ta nie zostala "
          "przyjeta."));
  }

  const RestartActions actions{
      Save,
      [this](const std::string& text) { return ctx_.boxes.Confirm(QString::fromStdString(text)); },
      [this](const std::string& path) { return ctx_.os.StartDetached(path); }, ctx_.terminate};
  // The program ending closes the dialog as cancelled.
  if (RunRestartSteps(ZapUst->isChecked(), NaPaskuZadan->isChecked(), SettingsAtOpen,
                      ctx_.os.ExecutablePath(), actions))
    modalResult_ = mrCancel;
}

void TFormKonfiguracja::CancelClick() {}

void TFormKonfiguracja::FormClick() {}

void TFormKonfiguracja::UpdateXLabel() {
  xLabel->setText(QString("x= %1; (max 188)").arg(xBar->value() - kXMin));
  xLabel->adjustSize();
}

void TFormKonfiguracja::UpdateYLabel() {
  yLabel->setText(QString("y= %1; (max 146)").arg(yBar->value() - yBar->minimum()));
  yLabel->adjustSize();
}
