#include "ui/boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "core/shutdown.h"
#include "ui/fonts.h"

namespace {

// What a box showed while it was open, read from inside its own loop.
struct SeenBox {
  QWidget* owner = nullptr;
  QFont font;
  QString labelFamily;
  QPoint centre;
};

// Runs `open`, which shows a box; the box is looked at and closed with its
// first button as soon as it is open.
SeenBox Watch(const std::function<void()>& open) {
  SeenBox seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen.owner = box->parentWidget();
    seen.font = box->font();
    if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
      seen.labelFamily = QFontInfo(label->font()).family();
    seen.centre = box->frameGeometry().center();
    box->buttons().first()->click();
  });
  open();
  return seen;
}

class BoxesTest : public ::testing::Test {
 protected:
  BoxesTest() {
    InstallFontSubstitutions();
    boxes.SetOwner(&pad);
  }
  QWidget pad;
  QtBoxes boxes{"strzalik"};
};

// Each box belongs to the active modal window, or to the pad when none is
// open, so that the window manager keeps it above that window; it stays
// centred on the screen and uses the program's face.
TEST_F(BoxesTest, BelongToTheActiveModalWindowOrThePadCentredInTheProgramsFace) {
  const std::function<void()> shows[] = {
      [&] { boxes.ShowMessage("message"); },
      [&] { boxes.ShowError("error"); },
      [&] { boxes.Confirm("question"); },
  };
  const QPoint screenCentre = QApplication::primaryScreen()->geometry().center();
  for (const auto& show : shows) {
    const SeenBox alone = Watch(show);
    EXPECT_EQ(alone.owner, &pad);
    EXPECT_EQ(alone.font.family(), "MS Sans Serif");
    EXPECT_EQ(alone.font.pixelSize(), 11);
    EXPECT_EQ(alone.labelFamily, "Liberation Sans");
    EXPECT_LE((alone.centre - screenCentre).manhattanLength(), 2);

    QDialog dialog(&pad);
    SeenBox fromDialog;
    QTimer::singleShot(0, [&] {
      fromDialog = Watch(show);
      dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(fromDialog.owner, &dialog);
    EXPECT_LE((fromDialog.centre - screenCentre).manhattanLength(), 2);
  }
}

}  // namespace
