#pragma once
// The three standard boxes through which the program talks to the user
// outside its own windows. Tests put a scripted implementation in their place.

#include <QPointer>
#include <QString>
#include <QWidget>

class Boxes {
 public:
  virtual ~Boxes() = default;
  // Confirmation box: caption "Confirm", question icon, "&Yes" (Enter) and
  // "&No" (Esc). Returns mrYes, mrNo, or mrCancel when closed by its frame.
  virtual int Confirm(const QString& text) = 0;
  // Plain message box: caption the program title, no icon, one "OK".
  virtual void ShowMessage(const QString& text) = 0;
  // Error box: caption the program title, error icon; text as given
  // (ErrorBoxText already applied by the caller).
  virtual void ShowError(const QString& text) = 0;
};

// The real boxes, as Qt message boxes.
class QtBoxes : public Boxes {
 public:
  explicit QtBoxes(QString title) : title_(std::move(title)) {}
  int Confirm(const QString& text) override;
  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;
  // The window a box belongs to while no modal window is open (the pad).
  void SetOwner(QWidget* owner) { owner_ = owner; }
  // The window the next box will belong to.
  QWidget* Owner() const;

 private:
  void ShowOk(const QString& text, int icon, const char* name);
  QString title_;
  QPointer<QWidget> owner_;
};
