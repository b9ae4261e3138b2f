#include "ui/colorbox.h"

#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyledItemDelegate>

#include "core/colors.h"
#include "ui/qcolor.h"
#include "ui/scale.h"

namespace {

// What the box reads as with no entry selected (the value of clScrollBar).
constexpr TColor kNoSelection = SystemColor(0);
constexpr int kSwatch = 12;

// A drop-down list as the window system's: it opens below the box (above it
// where the screen has no room below), shows a few entries and scrolls. Some
// styles instead open a menu over the box, as tall as the screen.
class DropDownListStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Entries of a fixed height, whatever the style's padding. The open list's
// current entry is drawn as a classic list marks it: the whole entry in the
// flat highlight colour, its text in the highlighted-text colour. Its own
// mark (a faint outline, or a gradient) would be all that shows where no
// colour is chosen, as the current entry is then not selected.
class EntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), TColorBox::EntryHeight};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    if (option.state & (QStyle::State_HasFocus | QStyle::State_Selected)) {
      painter->fillRect(option.rect, ToQColor(clHighlight));
      plain.palette.setColor(QPalette::Text, ToQColor(clHighlightText));
      plain.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    }
    QStyledItemDelegate::paint(painter, plain, index);
  }
};

// Drawn at the list's scale; the highlighted entry shows its colour
// unchanged, not tinted, as the icon has no selected look of its own.
QIcon Swatch(TColor color) {
  return VectorIcon(QSize(kSwatch, kSwatch), [color](QPainter& painter) {
    painter.fillRect(QRectF(0, 0, kSwatch, kSwatch), ToQColor(color));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, kSwatch - 1, kSwatch - 1));
  });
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
  auto* style = new DropDownListStyle;
  style->setParent(this);
  setStyle(style);
  auto* list = new QListView(this);
  list->setUniformItemSizes(true);
  setView(list);
  setItemDelegate(new EntryDelegate(this));
  setMaxVisibleItems(VisibleEntries);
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
