#pragma once
// A drop-down list of the 50 named colours, each drawn as a swatch followed
// by its identifier.

#include <QComboBox>

#include "core/settings.h"

class TColorBox : public QComboBox {
  Q_OBJECT
 public:
  // The drop-down list: entries 16 pixels high, 8 of them at a time.
  static constexpr int EntryHeight = 16;
  static constexpr int VisibleEntries = 8;

  explicit TColorBox(QWidget* parent = nullptr);

  // The selected entry's colour, 0xFF000000 when none is selected, or the
  // value last set while the list is not built yet.
  TColor Selected() const;
  // Selects the first entry of that colour, none when no entry has it.
  // Never signals Change.
  void SetSelected(TColor value);
  // False only when the list is built and no entry is selected, i.e. the
  // value last set is none of the 50 colours.
  bool HasSelection() const;
  bool ListBuilt() const { return built_; }

 signals:
  // Every change of the selection by the user, with the mouse or the keys.
  void Change();

 protected:
  // The list is built the first time the box is displayed.
  void showEvent(QShowEvent* event) override;

 private:
  void BuildList();

  bool built_ = false;
  TColor pending_ = 0;  // clBlack, the box's value before any is set
};
