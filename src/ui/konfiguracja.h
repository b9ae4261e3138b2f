#pragma once
// The configuration dialog: four pages that edit Settings, with a live
// preview of opacity, size and colour on the pad.

#include <QDialog>
#include <QPointer>
#include <functional>

#include "ui/context.h"
#include "ui/pad_preview.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TColorBox;
class TTrackBar;

class TFormKonfiguracja : public QDialog {
  Q_OBJECT
 public:
  // Placed at the first showing, on the pad's monitor.
  void setVisible(bool visible) override;
  TFormKonfiguracja(AppContext& ctx, PadPreview& pad, QWidget* parent = nullptr);

  // Shows the dialog modally; returns mrOk or mrCancel.
  int ShowModal();
  // At a resolution other than 96 dots per inch: fonts by dpi / 96, then
  // every place and size by the new text height over the design's 13.
  void ScaleForDisplay(int dpi);

  // Writes the settings file for the restart steps; tests put their own in.
  std::function<void()> Save;

  // Handlers.
  void FormActivate();
  void PrzezroczystoscBarChange();
  void xBarChange();
  void yBarChange();
  void ColorBox1Change();
  void RepetycjaClick();
  void OKClick();
  void CancelClick();
  void FormClick();

  // Controls.
  QPushButton* OK;
  QPushButton* Cancel;
  QTabWidget* PageControl1;

  QWidget* Ustawienia;
  QGroupBox* GroupBox2;
  QCheckBox* AktywnoscKlawiszy;
  QCheckBox* NaWierzchu;
  QCheckBox* Polozenie;
  QCheckBox* ZapUst;
  QCheckBox* NaPaskuZadan;
  QCheckBox* PytajCzyWychodzic;
  QLabel* Label2;
  TColorBox* ColorBox1;

  QWidget* TabSheet2;
  QGroupBox* GroupBox1;
  QLabel* Label5;
  TTrackBar* PrzezroczystoscBar;
  QLabel* Label1;

  QWidget* TabSheet3;
  QCheckBox* Repetycja;
  QLabel* Label3;
  QLineEdit* IleCzekac;
  QLabel* Label4;
  QLineEdit* SzybkoscPowtorzen;
  QLabel* Label6;
  QLabel* Label7;
  QComboBox* Klawisze;  // the key pair the arrows send

  QWidget* TabSheet4;
  QGroupBox* Rozmiar;
  QLabel* yLabel;
  TTrackBar* yBar;
  TTrackBar* xBar;
  QLabel* xLabel;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  // Accessible names from the captions, where Qt finds none by itself.
  void NameControls();
  void SetTabOrder();
  // A button sets the modal result, runs its handler and then closes the
  // dialog; an error the handler raises is shown in the error box.
  void Press(int result, void (TFormKonfiguracja::*handler)());
  void UpdateXLabel();
  void UpdateYLabel();

  AppContext& ctx_;
  PadPreview& pad_;
  int modalResult_ = 0;
  QPointer<QWidget> lastFocus_;
  bool placed_ = false;  // given its first place, on the pad's monitor
};
