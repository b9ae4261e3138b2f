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
#include <cstdlib>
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
  // How far the row of buttons stands from the box's middle, across, and
  // the room the box has beside it.
  int buttonsOffCentre = 0;
  int spare = 0;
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
    QRect row;
    for (QAbstractButton* button : box->buttons())
      row |= QRect(button->mapTo(box, QPoint(0, 0)), button->size());
    seen.buttonsOffCentre = row.center().x() - box->rect().center().x();
    seen.spare = box->width() - row.width();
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
// centred on the screen, uses the program's face and centres its buttons.
TEST_F(BoxesTest, BelongToTheActiveModalWindowOrThePadCentredInTheProgramsFace) {
  const std::function<void()> shows[] = {
      // Texts wider than the buttons, so that where they stand shows.
      [&] { boxes.ShowMessage("Zmiana zacznie dzialac po ponownym uruchomieniu"); },
      [&] { boxes.ShowError("Nie mozna zapisac pliku ustawien strzalik.ini"); },
      [&] { boxes.Confirm("Czy chcesz wyjsc z programu"); },
  };
  const QPoint screenCentre = QApplication::primaryScreen()->geometry().center();
  for (const auto& show : shows) {
    const SeenBox alone = Watch(show);
    EXPECT_EQ(alone.owner, &pad);
    EXPECT_EQ(alone.font.family(), "MS Sans Serif");
    EXPECT_EQ(alone.font.pixelSize(), 11);
    EXPECT_EQ(alone.labelFamily, "Liberation Sans");
    EXPECT_LE((alone.centre - screenCentre).manhattanLength(), 2);
    ASSERT_GT(alone.spare, 40);
    EXPECT_LE(std::abs(alone.buttonsOffCentre), 1);

    QDialog dialog(&pad);
    SeenBox fromDialog;
    QTimer::singleShot(0, [&] {
      fromDialog = Watch(show);
      dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(fromDialog.owner, &dialog);
    EXPECT_LE((fromDialog.centre - screenCentre).manhattanLength(), 2);
    EXPECT_LE(std::abs(fromDialog.buttonsOffCentre), 1);
  }
}

}  // namespace
