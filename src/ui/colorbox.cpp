#include "ui/colorbox.h"

#include <QPainter>
#include <QPixmap>

#include "core/colors.h"
#include "ui/qcolor.h"

namespace {

constexpr TColor kNoSelection = static_cast<TColor>(0xFF000000);
constexpr int kSwatch = 12;

QIcon Swatch(TColor color) {
  QPixmap pixmap(kSwatch, kSwatch);
  pixmap.fill(ToQColor(color));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
  return QIcon(pixmap);
}

int IndexOf(TColor value) {
  const auto& entries = ColorBoxEntries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].value == value) return static_cast<int>(i);
  return -1;
}

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setIconSize(QSize(kSwatch, kSwatch));
  setMaxVisibleItems(16);
  // activated comes from the user alone, never from SetSelected.
  connect(this, &QComboBox::activated, this, [this] { emit Change(); });
}

TColor TColorBox::Selected() const {
  if (!built_) return pending_;
  const int index = currentIndex();
  return index < 0 ? kNoSelection : ColorBoxEntries()[index].value;
}

void TColorBox::SetSelected(TColor value) {
  pending_ = value;
  if (built_) setCurrentIndex(IndexOf(value));
}

bool TColorBox::HasSelection() const {
  return !built_ || currentIndex() >= 0;
}

void TColorBox::showEvent(QShowEvent* event) {
  if (!built_) BuildList();
  QComboBox::showEvent(event);
}

void TColorBox::BuildList() {
  for (const NamedColor& entry : ColorBoxEntries())
    addItem(Swatch(entry.value), QString::fromLatin1(entry.name));
  built_ = true;
  setCurrentIndex(IndexOf(pending_));
}
