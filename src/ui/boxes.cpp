#include "ui/boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "core/shutdown.h"
#include "ui/dialog_frame.h"
#include "ui/fonts.h"

namespace {

// A message box whose frame's close button (and Alt+F4) answers "cancel"
// instead of pressing the escape button, as a plain QMessageBox would.
//
// Each box belongs to the window that opened it: the active modal window, or
// the pad when none is open. The window manager then keeps it above that
// window (transient for it), where an unowned box could open under a dialog
// that stays on top with the pad. It is still centred on the screen, has the
// dialogs' frame (Close only), and speaks in the program's own face.
class FrameAwareBox : public QMessageBox {
 public:
  explicit FrameAwareBox(QWidget* owner) : QMessageBox(owner) {
    UseDialogFrame(*this);
    setWindowModality(Qt::ApplicationModal);
    setFont(ProgramFont());
  }
  bool ClosedByFrame() const { return closedByFrame_; }

 protected:
  void showEvent(QShowEvent* event) override {
    // The buttons stand centred in a row, as in a classic box; the style
    // decides that each time the box lays itself out, so it is said here.
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
      buttons->setCenterButtons(true);
      // Laid out now: the box is measured and mapped before the loop would.
      buttons->layout()->activate();
    }
    QMessageBox::showEvent(event);
    // QDialog centres an owned box over its owner; this one goes to the
    // middle of the screen, before it is mapped.
    if (const QScreen* screen = this->screen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->geometry().center());
      move(frame.topLeft());
    }
    KeepOnMonitor(*this);
  }

  void closeEvent(QCloseEvent* event) override {
    closedByFrame_ = true;
    event->accept();
    QDialog::done(QDialog::Rejected);
  }

 private:
  bool closedByFrame_ = false;
};

// Ctrl+C copies the box's caption, text and buttons, as users of message
// boxes on other desktops expect to be able to paste them into a report.
void AllowCopy(QMessageBox& box) {
  auto* copy = new QShortcut(QKeySequence::Copy, &box);
  QObject::connect(copy, &QShortcut::activated, &box, [&box] {
    const QString line(27, QLatin1Char('-'));
    QStringList buttons;
    for (QAbstractButton* button : box.buttons()) buttons << button->text().remove('&');
    QApplication::clipboard()->setText(line + '\n' + box.windowTitle() + '\n' + line + '\n' +
                                       box.text() + '\n' + line + '\n' + buttons.join("   ") +
                                       '\n' + line + '\n');
  });
}

}  // namespace

QWidget* QtBoxes::Owner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return owner_;
}

int QtBoxes::Confirm(const QString& text) {
  FrameAwareBox box(Owner());
  box.setObjectName("ConfirmBox");
  box.setWindowTitle("Confirm");
  box.setIcon(QMessageBox::Question);
  box.setText(text);
  QPushButton* yes = box.addButton("&Yes", QMessageBox::YesRole);
  QPushButton* no = box.addButton("&No", QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  AllowCopy(box);
  box.exec();
  if (box.ClosedByFrame()) return mrCancel;
  if (box.clickedButton() == yes) return mrYes;
  if (box.clickedButton() == no) return mrNo;
  return mrCancel;
}

// A box captioned with the program title and one "OK" for Enter and Esc.
void QtBoxes::ShowOk(const QString& text, int icon, const char* name) {
  FrameAwareBox box(Owner());
  box.setObjectName(name);
  box.setWindowTitle(title_);
  box.setIcon(static_cast<QMessageBox::Icon>(icon));
  box.setText(text);
  QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  AllowCopy(box);
  box.exec();
}

void QtBoxes::ShowMessage(const QString& text) {
  ShowOk(text, QMessageBox::NoIcon, "MessageBox");
}

void QtBoxes::ShowError(const QString& text) {
  ShowOk(text, QMessageBox::Critical, "ErrorBox");
}
