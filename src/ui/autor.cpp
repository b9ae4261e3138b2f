#include "ui/autor.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>

#include "core/colors.h"
#include "core/credits.h"
#include "core/shutdown.h"
#include "ui/dialog_frame.h"
#include "ui/fonts.h"
#include "ui/groupbox.h"
#include "ui/guard.h"
#include "ui/icon.h"
#include "ui/jpeg_decode.h"
#include "ui/placement.h"
#include "ui/qcolor.h"
#include "ui/scale.h"

// Outside any namespace, as the resource initialiser requires; the call
// keeps the static library's resource object from being dropped.
static void InitAboutResources() {
  Q_INIT_RESOURCE(about);
}

namespace {

// The first opening's place, from the top-left corner of the pad's monitor.
const QPoint kDesignPlace(299, 187);

// A lowered box frame, one pixel wide: shadow along the top and left edges,
// highlight along the bottom and right ones, as the classic bevel draws it.
class LoweredBevel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int w = width(), h = height();
    const QColor shadow = ToQColor(clBtnShadow), light = ToQColor(clBtnHighlight);
    p.fillRect(0, 0, 1, h, shadow);
    p.fillRect(0, 0, w - 1, 1, shadow);
    p.fillRect(w - 1, 0, 1, h - 1, light);
    p.fillRect(1, h - 1, w - 1, 1, light);
  }
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setMargin(0);
  label->setIndent(0);
  return label;
}

}  // namespace

QByteArray AuthorPictureJpeg() {
  InitAboutResources();
  QFile file(QStringLiteral(":/about/autor.jpg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The strip's picture holds the screen's pixels (twice as many each way at
// 200 %), so its text is drawn at the screen's resolution, not enlarged.
CreditsStrip::CreditsStrip(QWidget* parent)
    : QWidget(parent),
      picture_(ImageAt(QSize(kCreditsStripWidth, 73), devicePixelRatioF(), ToQColor(clBtnFace))) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CreditsStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void CreditsStrip::showEvent(QShowEvent* event) {
  if (!event->spontaneous())
    picture_ = ImageAt(QSize(kCreditsStripWidth, 73), devicePixelRatioF(), ToQColor(clBtnFace));
  QWidget::showEvent(event);
}

TOautorze::TOautorze(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), timer1_(ctx.timers) {
  UseDialogFrame(*this);
  setObjectName(QStringLiteral("Oautorze"));
  setWindowTitle(QStringLiteral("O autorze"));
  setFixedSize(305, 195);
  move(kDesignPlace);
  setFont(Face("MS Sans Serif", 11, false));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(clBtnFace));
  palette.setColor(QPalette::Button, ToQColor(clBtnFace));
  palette.setColor(QPalette::WindowText, ToQColor(clRed));
  palette.setColor(QPalette::ButtonText, ToQColor(clRed));
  setPalette(palette);
  setAutoFillBackground(true);

  // Created in painting order: later siblings lie on top.
  Label1 = MakeLabel(this, "Label1", {8, 8, 187, 33});
  QFont title = Face("Courier New", 29, true);
  title.setUnderline(true);
  Label1->setFont(title);
  SetTextColor(Label1, clTeal);
  Label1->setAutoFillBackground(true);
  Label1->setText(QStringLiteral("Strzalik   "));

  Bevel1 = new LoweredBevel(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setGeometry(8, 72, 177, 89);

  PaintBox1 = new CreditsStrip(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setGeometry(16, 80, kCreditsStripWidth, 73);

  Image1 = MakeLabel(this, "Image1", {149, 5, 41, 33});
  Image1->setPixmap(ProgramIconPixmap());

  Label2 = MakeLabel(this, "Label2", {136, 40, 50, 13});
  Label2->setFont(Face("Verdana", 11, true));
  SetTextColor(Label2, clBlack);
  Label2->setText(QStringLiteral("ver. 2.2"));

  GroupBox1 = new ClassicGroupBox(QStringLiteral(" Autor "), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(200, 40, 97, 121);
  GroupBox1->setFont(Face("Verdana", 11, true));
  SetTextColor(GroupBox1, clBlack);
  GroupBox1->setFocusPolicy(Qt::NoFocus);

  Image2 = MakeLabel(GroupBox1, "Image2", {8, 16, 81, 97});
  LoadPicture(AuthorPictureJpeg());

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(208, 168, 81, 25);
  Button1->setAutoDefault(false);
  Button1->setDefault(false);
  Button1->setFocusPolicy(Qt::StrongFocus);
  {
    // A themed push button draws its text in the button-text colour, not in
    // the red of the window's font that it takes otherwise.
    QPalette palette = Button1->palette();
    palette.setColor(QPalette::ButtonText, Qt::black);
    Button1->setPalette(palette);
  }
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  Button1->setFocus();
  NameControls();

  timer1_.SetEnabled(false);
  timer1_.SetInterval(50);
  timer1_.SetOnTimer([this](Timer& sender) { Timer1Timer(sender); });
}

void TOautorze::NameControls() {
  // Captions without the blanks that only place them; pictures by what they
  // show; the painted credits by their lines, which no reader could see.
  Label1->setAccessibleName(Label1->text().trimmed());
  GroupBox1->setAccessibleName(GroupBox1->title().trimmed());
  Image1->setAccessibleName(QString::fromUtf8("Ikona programu"));
  Image2->setAccessibleName(GroupBox1->accessibleName());
  QStringList credits;
  for (const std::string& line : CreditLines()) {
    const QString text = QString::fromLatin1(line).trimmed();
    if (text.contains(QRegularExpression(QStringLiteral("\\w")))) credits << text;
  }
  PaintBox1->setAccessibleName(credits.value(0));
  PaintBox1->setAccessibleDescription(credits.mid(1).join(QLatin1Char('\n')));
}

void TOautorze::LoadPicture(const QByteArray& jpeg) {
  QString error;
  const QImage picture = DecodeJpeg(jpeg, &error);
  if (picture.isNull()) {
    Image2->clear();
    qWarning("The about box's picture could not be decoded: %s", qPrintable(error));
    return;
  }
  Image2->setPixmap(QPixmap::fromImage(picture));
}

void TOautorze::FormActivate() {
  // Enabling an enabled timer changes nothing, so a later activation
  // neither restarts nor speeds up the scroll.
  timer1_.SetEnabled(true);
}

void TOautorze::Button1Click() {
  timer1_.SetEnabled(false);
  CloseBox();
}

void TOautorze::Timer1Timer(Timer& sender) {
  QImage& picture = PaintBox1->Picture();
  const QFont regular = PaintBox1->font();
  QFont bold = regular;
  bold.setBold(true);
  const QFontMetrics regularMetrics(regular, &picture);
  const QFontMetrics boldMetrics(bold, &picture);
  const auto& lines = CreditLines();
  const CreditsStep step =
      CreditsScrollStep(sender.Tag(), regularMetrics.height(), [&](int line, bool isBold) {
        return (isBold ? boldMetrics : regularMetrics)
            .horizontalAdvance(QString::fromLatin1(lines[line]));
      });
  if (!step.wrapped) {
    const int h = regularMetrics.height();
    QPainter p(&picture);
    for (const CreditDraw& draw : step.draws) {
      p.fillRect(draw.x, draw.y, draw.width, h, ToQColor(clActiveBorder));
      p.setFont(draw.bold ? bold : regular);
      p.setPen(ToQColor(draw.bold ? clRed : clBlack));
      p.drawText(draw.x, draw.y + (draw.bold ? boldMetrics : regularMetrics).ascent(),
                 QString::fromLatin1(lines[draw.line]));
    }
    p.end();
    PaintBox1->update();
  }
  sender.SetTag(step.nextTag);
}

bool TOautorze::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !activatedThisShowing_) {
    activatedThisShowing_ = true;
    // A refused timer is shown in the error box, and the box stays open
    // without scrolling.
    Guarded(ctx_.boxes, [this] { FormActivate(); });
  }
  return QDialog::event(event);
}

void TOautorze::setVisible(bool visible) {
  // Placed before its window exists, so that the place is the frame's.
  if (visible && !placed_) {
    placed_ = true;
    move(FirstPlace(kDesignPlace, parentWidget()));
  }
  QDialog::setVisible(visible);
}

void TOautorze::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) activatedThisShowing_ = false;
  // The icon's pixels as whole device pixels of the screen it opens on: a
  // label would smooth a picture of another ratio.
  Image1->setPixmap(
      QPixmap::fromImage(BlockScaled(ProgramIconPixmap().toImage(), devicePixelRatioF())));
  QDialog::showEvent(event);
}

void TOautorze::CloseBox() {
  closing_ = true;
  done(mrCancel);
  closing_ = false;
}

void TOautorze::closeEvent(QCloseEvent* event) {
  // Through the frame (close box, window menu, Alt+F4): the same ending as
  // Button1's, but the timer keeps going while the box is hidden.
  if (!closing_ && isVisible()) CloseBox();
  event->accept();
}

void TOautorze::keyPressEvent(QKeyEvent* event) {
  // Button1 is neither default nor cancel, yet Enter clicks it while it has
  // the focus, as a focused push button does.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && Button1->hasFocus()) {
    Button1->click();
    return;
  }
  QDialog::keyPressEvent(event);
}
