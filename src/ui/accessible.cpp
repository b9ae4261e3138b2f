/*
 * Supplies Qt's accessibility layer with its view of widgets whose standard interface would not
 * describe them properly. Qt asks Factory for an interface by class name, and the answer is a
 * button that forwards its press, a title bar whose painted parts appear as child buttons, or a
 * container that leaves out its hidden children. The interfaces hold little state of their own and
 * ask the widgets at each call, so positions and visibility are current. A container takes part
 * only once ExposeShownChildrenOnly has marked it, which also installs the factory.
 */
#include "ui/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <array>

#include "ui/bitbtn.h"
#include "ui/titlebar.h"

namespace {

// Name of the dynamic property that marks a container. On an unmarked widget the property reads as
// an invalid variant, which toBool turns into false.
constexpr const char* kShownChildrenOnly = "strzalikShownChildrenOnly";

// A button that gives its press to TBitBtn::AccessiblePress: the arrows send
// their key there, as a click does, instead of QAbstractButton's click.
class BitBtnAccessible : public QAccessibleWidget {
 public:
  explicit BitBtnAccessible(TBitBtn* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QStringList actionNames() const override { return {pressAction()}; }
  // The cast holds because Factory builds this interface only for a class name matching TBitBtn.
  // Any action name other than the press is ignored.
  void doAction(const QString& name) override {
    auto* button = static_cast<TBitBtn*>(widget());
    if (name == pressAction() && button->isEnabled()) button->AccessiblePress();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// One painted part of the title bar as a button. Not a widget: the title bar
// keeps painting it and taking the mouse on it exactly as before.
class TitleBarPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TitleBarPartAccessible(TitleBar* bar, TitleBar::Part part, QString name)
      : bar_(bar), part_(part), name_(std::move(name)) {}

  // The QPointer turns null when the bar is destroyed, so an interface that outlives it reports
  // itself invalid instead of reaching a dead widget.
  bool isValid() const override { return bar_; }
  // No object of its own: the cache would otherwise take it for the bar's.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(bar_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? name_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // PartRect is in the bar's coordinates, while clients expect screen ones. A 16 by 16 part at (4,
  // 3) in a bar whose corner is at (100, 200) on screen gives (104, 203), still 16 by 16.
  QRect rect() const override {
    if (!bar_) return {};
    const QRect r = bar_->PartRect(part_);
    return {bar_->mapToGlobal(r.topLeft()), r.size()};
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!bar_ || !bar_->isVisible() || bar_->PartRect(part_).isEmpty()) state.invisible = true;
    if (bar_ && !bar_->isEnabled()) state.disabled = true;
    return state;
  }
  // The cast to the action base matters: with two base classes its address differs from that of
  // the object's start, and the caller reads the void pointer as that base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // Checked at the moment of the action, since a client may act on a state it read earlier. An
    // empty rectangle means the part is not there to be clicked.
    if (name == pressAction() && bar_ && bar_->isEnabled() && !bar_->PartRect(part_).isEmpty())
      bar_->Click(part_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<TitleBar> bar_;
  TitleBar::Part part_;
  QString name_;
};

// The title bar with its icon, Minimize and Close as children. They are
// registered here and deleted with the bar's interface, which the cache
// deletes when the bar goes away.
class TitleBarAccessible : public QAccessibleWidget {
 public:
  explicit TitleBarAccessible(TitleBar* bar) : QAccessibleWidget(bar, QAccessible::TitleBar) {
    const std::array<std::pair<TitleBar::Part, QString>, 3> parts = {{
        {TitleBar::Part::Icon, QString::fromUtf8("Menu okna")},
        {TitleBar::Part::Minimize, QString::fromUtf8("Minimalizuj")},
        {TitleBar::Part::Close, QString::fromUtf8("Zamknij")},
    }};
    // The array's order fixes the child indexes: icon 0, Minimize 1, Close 2. A part with an empty
    // rectangle keeps its index and reports itself invisible.
    for (const auto& [part, name] : parts) {
      auto* child = new TitleBarPartAccessible(bar, part, name);
      ids_.push_back(QAccessible::registerAccessibleInterface(child));
      children_.push_back(child);
    }
  }
  ~TitleBarAccessible() override {
    // Deleting by id also destroys the interface, so the pointers in children_ must not be deleted
    // again.
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return int(children_.size()); }
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? children_[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return int(children_.indexOf(const_cast<QAccessibleInterface*>(child)));
  }
  // Takes screen coordinates, as rect() gives them. A part of zero size contains no point, and a
  // point between the parts yields null.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (QAccessibleInterface* child : children_)
      if (child->rect().contains(x, y)) return child;
    return nullptr;
  }

 private:
  QList<QAccessible::Id> ids_;
  QList<QAccessibleInterface*> children_;
};

// A container that lists only the children that are not hidden.
class ShownChildrenAccessible : public QAccessibleWidget {
 public:
  explicit ShownChildrenAccessible(QWidget* widget)
      : QAccessibleWidget(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Client) {}

  int childCount() const override { return int(Shown().size()); }
  QAccessibleInterface* child(int index) const override {
    // One snapshot serves both the bounds check and the lookup. With children A, B (hidden) and C,
    // index 1 is C and index 2 gives null.
    const QWidgetList shown = Shown();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index])
                                              : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    // An interface without a widget behind it casts to null, which Shown never holds, so the
    // result is -1.
    return int(Shown().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QWidgetList Shown() const {
    QWidgetList shown;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // isHidden rather than !isVisible: a child not hidden itself still counts while its
      // container is out of sight.
      if (w && !w->isWindow() && !w->isHidden()) shown.push_back(w);
    }
    return shown;
  }
};

// Qt tries the object's own class name first and then those of its base classes, so subclasses of
// the title bar and the button are matched too, and the static casts stay valid for them.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String(TitleBar::staticMetaObject.className()))
    return new TitleBarAccessible(static_cast<TitleBar*>(widget));
  if (className == QLatin1String(TBitBtn::staticMetaObject.className()))
    return new BitBtnAccessible(static_cast<TBitBtn*>(widget));
  // Asked first with the widget's own class: its interface replaces Qt's.
  if (widget->property(kShownChildrenOnly).toBool() &&
      className == QLatin1String(widget->metaObject()->className()))
    return new ShownChildrenAccessible(widget);
  // Null passes the request on, in the end to Qt's own interfaces.
  return nullptr;
}

}  // namespace

// The static's initializer runs once, so repeated calls are harmless.
void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

// Call this before anything asks for the container's interface: Qt caches the one it first builds,
// and a mark set later would not replace it.
void ExposeShownChildrenOnly(QWidget* container) {
  InstallAccessibility();
  container->setProperty(kShownChildrenOnly, true);
}
