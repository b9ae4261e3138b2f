// What assistive technology finds in the program's windows, read through
// QAccessible as Qt's AT-SPI bridge reads it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <functional>

#include "ui/autor.h"
#include "ui/bitbtn.h"
#include "ui/colorbox.h"
#include "ui/konfiguracja.h"
#include "ui/titlebar.h"
#include "ui/trackbar.h"
#include "ui/uni1.h"
#include "ui_fixtures.h"

namespace {

QString RoleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Window:
      return "window";
    case QAccessible::TitleBar:
      return "title bar";
    case QAccessible::Client:
      return "client";
    case QAccessible::Button:
      return "button";
    default:
      return QString::number(role);
  }
}

// The tree below `iface`, one line per node ("role: name"), indented by
// depth. Each node is also checked to be reachable back from its children,
// as a reader walking up and down the tree needs.
QStringList Tree(QAccessibleInterface* iface, int depth = 0) {
  QStringList lines{QString(depth * 2, ' ') + RoleName(iface->role()) + ": " +
                    iface->text(QAccessible::Name)};
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (!child) {
      lines << QString("child %1 missing").arg(i);
      continue;
    }
    EXPECT_EQ(child->parent(), iface) << lines.first().toStdString();
    EXPECT_EQ(iface->indexOfChild(child), i) << child->text(QAccessible::Name).toStdString();
    lines << Tree(child, depth + 1);
  }
  return lines;
}

// The node of that role and name anywhere below `iface`.
QAccessibleInterface* Find(QAccessibleInterface* iface, QAccessible::Role role,
                           const QString& name) {
  if (iface->role() == role && iface->text(QAccessible::Name) == name) return iface;
  for (int i = 0; i < iface->childCount(); ++i)
    if (QAccessibleInterface* found = Find(iface->child(i), role, name)) return found;
  return nullptr;
}

// A shown pad, created from the settings file's text (none when empty)
// while the editor has the foreground.
struct ShownPad : UiContext {
  explicit ShownPad(const std::string& ini = "") {
    if (!ini.empty()) std::ofstream(folder.IniPath()) << ini;
    platform.foreground = kEditor;
    pad = std::make_unique<TForm1>(ctx);
    pad->FormCreate();
    pad->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pad.get()));
  }
  QAccessibleInterface* Pad() { return QAccessible::queryAccessibleInterface(pad.get()); }
  QAccessibleInterface* Node(const QString& name) {
    QAccessibleInterface* node = Find(Pad(), QAccessible::Button, name);
    EXPECT_NE(node, nullptr) << "no button " << name.toStdString();
    return node;
  }
  static void Press(QAccessibleInterface* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->actionInterface(), nullptr);
    ASSERT_EQ(node->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }

  static constexpr WindowHandle kEditor = 4242;
  std::unique_ptr<TForm1> pad;
};

class AccessiblePad : public ::testing::Test, public ShownPad {};

TEST_F(AccessiblePad, TreeNamesTheWindowTheTitleBarButtonsAndTheArrowsOnly) {
  // The four image holders and the design's menu bar are hidden: absent.
  const QStringList expected = {
      "window: Strzalik 2.1",       //
      "  title bar: Strzalik 2.1",  //
      "    button: Menu okna",      //
      "    button: Minimalizuj",    //
      "    button: Zamknij",        //
      "  client: ",                 //
      "    button: W prawo",        //
      "    client: ",               // the corner panel
      "    button: W lewo",         //
  };
  EXPECT_EQ(Tree(Pad()), expected);

  for (const char* arrow : {"W lewo", "W prawo"}) {
    ASSERT_NE(Node(arrow), nullptr);
    const QString description = Node(arrow)->text(QAccessible::Description);
    EXPECT_TRUE(description.contains("Puszczenie") && description.contains("przytrzymanie"))
        << description.toStdString();
  }

  // The painted parts lie where the bar paints them, and a reader's point
  // finds them there.
  const struct {
    QString name;
    QRect local;
  } parts[] = {{"Menu okna", pad->Caption()->IconRect()},
               {"Minimalizuj", pad->Caption()->MinimizeButtonRect()},
               {"Zamknij", pad->Caption()->CloseButtonRect()}};
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(pad->Caption());
  for (const auto& part : parts) {
    SCOPED_TRACE(part.name.toStdString());
    ASSERT_NE(Node(part.name), nullptr);
    const QRect global(pad->Caption()->mapToGlobal(part.local.topLeft()), part.local.size());
    EXPECT_EQ(Node(part.name)->rect(), global);
    EXPECT_EQ(bar->childAt(global.center().x(), global.center().y()), Node(part.name));
  }
}

// The arrows are named for the keys they send, from the settings file on
// and after the default-settings command.
TEST(AccessibleArrows, NamesFollowTheKeyPair) {
  const struct {
    const char* klawisze;
    QString left, right;
    std::vector<VirtualKey> keys;  // a press on the left arrow, then the right
  } rows[] = {{"0", "W lewo", "W prawo", {VirtualKey::Left, VirtualKey::Right}},
              {"1", "W górę", "W dół", {VirtualKey::Up, VirtualKey::Down}},
              {"2", "Page Up", "Page Down", {VirtualKey::PageUp, VirtualKey::PageDown}},
              {"3", "W lewo", "W prawo", {VirtualKey::Left, VirtualKey::Right}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.klawisze);
    ShownPad p(std::string("[MainForm]\nKlawisze=") + row.klawisze + "\n");
    ShownPad::Press(p.Node(row.left));
    ShownPad::Press(p.Node(row.right));
    EXPECT_EQ(p.platform.keys, row.keys);
    p.pad->WmSystemMenuCommand(CmdUstawieniaDomyslne);
    EXPECT_NE(p.Node("W lewo"), nullptr);
    EXPECT_NE(p.Node("W prawo"), nullptr);
  }
}

// What a press does, seen from outside: keys sent, boxes shown, the window's
// state, an open menu, a close.
std::string Outcome(const UiContext& ui, TForm1& pad) {
  std::string out;
  static const char* const names[] = {"Left", "Right", "Up", "Down", "PageUp", "PageDown"};
  for (VirtualKey key : ui.platform.keys) out += std::string(names[int(key)]) + " ";
  for (const std::string& box : ui.boxes.shown) out += box + "; ";
  if (pad.isMinimized()) out += "minimized ";
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    out += "menu " + menu->objectName().toStdString() + " ";
    menu->close();
  }
  out += "terminations " + std::to_string(ui.terminations);
  return out;
}

// Each button's press action against a click on the same place of a fresh
// pad: the same effect, with repetition on (a press must not leave the
// delay timer armed) and the close question answered No.
TEST(AccessiblePress, DoesWhatAClickDoes) {
  const struct {
    QString name;
    std::function<std::pair<QWidget*, QPoint>(TForm1&)> place;
    std::string expected;
  } cases[] = {
      {"W lewo",
       [](TForm1& p) {
         return std::pair{(QWidget*)p.wLewo, QPoint(10, 10)};
       },
       "Left terminations 0"},
      {"W prawo",
       [](TForm1& p) {
         return std::pair{(QWidget*)p.wPrawo, QPoint(10, 10)};
       },
       "Right terminations 0"},
      {"Minimalizuj",
       [](TForm1& p) {
         return std::pair{(QWidget*)p.Caption(), p.Caption()->MinimizeButtonRect().center()};
       },
       "minimized terminations 0"},
      {"Zamknij",
       [](TForm1& p) {
         return std::pair{(QWidget*)p.Caption(), p.Caption()->CloseButtonRect().center()};
       },
       "confirm: Czy chcesz wyjsc z programu; terminations 0"},
      {"Menu okna",
       [](TForm1& p) {
         return std::pair{(QWidget*)p.Caption(), p.Caption()->IconRect().center()};
       },
       "menu WindowMenu terminations 0"},
  };
  for (const auto& c : cases) {
    for (bool click : {true, false}) {
      SCOPED_TRACE(c.name.toStdString() + (click ? " clicked" : " pressed"));
      ShownPad f;
      f.Settings.AutomatycznaRepetycja = true;
      f.pad->ApplySettings(TForm1::ApplyReason::Configuration);
      f.boxes.answers = {mrNo};
      if (click) {
        const auto [widget, pos] = c.place(*f.pad);
        QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
      } else {
        ShownPad::Press(f.Node(c.name));
      }
      QCoreApplication::sendPostedEvents();  // the title bar's queued commands
      f.clock.Advance(2000);                 // past the delay and some repeats
      EXPECT_EQ(Outcome(f, *f.pad), c.expected);
    }
  }
}

TEST_F(AccessiblePad, ArrowPressSendsTheKeyWhereTheUserWorks) {
  // The pad never has the foreground, so a press leaves it where it is and
  // takes that window as the target.
  platform.foreground = 777;
  Press(Node("W lewo"));
  EXPECT_TRUE(platform.activations.empty());
  EXPECT_EQ(pad->Target().TargetWindow, 777u);
  // Should a window manager have given it to the pad, it goes back first.
  platform.foreground = pad->Handle();
  platform.keys.clear();
  Press(Node("W prawo"));
  EXPECT_EQ(platform.activations, std::vector<WindowHandle>{777});
  EXPECT_EQ(platform.keys, std::vector<VirtualKey>{VirtualKey::Right});
}

// Every control a reader can stop at carries a name: its own text, its
// label's, or its group's; the colour list, named by its entry as Qt does on
// Linux, is labelled by its caption.
// Returns how many it checked.
int ExpectEveryControlNamed(QAccessibleInterface* iface) {
  static const QList<QAccessible::Role> controls = {
      QAccessible::Button,   QAccessible::CheckBox,     QAccessible::RadioButton,
      QAccessible::ComboBox, QAccessible::EditableText, QAccessible::Slider,
      QAccessible::PageTab,  QAccessible::Grouping,     QAccessible::Graphic};
  int checked = 0;
  if (!iface->state().invisible && controls.contains(iface->role())) {
    QString name = iface->text(QAccessible::Name);
    if (iface->role() == QAccessible::ComboBox) {
      const auto labels = iface->relations(QAccessible::Label);
      name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    const std::string control = iface->object() ? iface->object()->objectName().toStdString() : "";
    EXPECT_FALSE(name.trimmed().isEmpty()) << "unnamed: " << control << ", role " << iface->role();
    EXPECT_EQ(name, name.trimmed()) << control << ": blanks that only place a caption";
    checked = 1;
  }
  for (int i = 0; i < iface->childCount(); ++i) checked += ExpectEveryControlNamed(iface->child(i));
  return checked;
}

TEST_F(AccessiblePad, DialogAndAboutBoxControlsCarryTheirCaptions) {
  TFormKonfiguracja dialog(ctx, *pad);
  TOautorze about(ctx);
  struct Row {
    QWidget* control;
    QString name;
  };
  const Row rows[] = {
      {dialog.IleCzekac, "Ile czekac by powtorzyc"},
      {dialog.SzybkoscPowtorzen, "Szybkosc powtorzen"},
      {dialog.PrzezroczystoscBar, "Przezroczystosc"},
      {dialog.xBar, "Szerokość"},
      {dialog.yBar, "Wysokość"},
      {dialog.GroupBox2, "Pozostałe ustawienia"},
      {dialog.Rozmiar, "Rozmiar"},
      {dialog.Repetycja, "Repetycja wlaczona"},
      {about.GroupBox1, "Autor"},
      {about.Label1, "Strzalik"},
      {about.Button1, "OK"},
      {about.PaintBox1, "Program \"STRZALIK\""},
  };
  for (const Row& row : rows)
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row.control)->text(QAccessible::Name), row.name)
        << row.control->objectName().toStdString();
  QStringList colourLabels;
  for (const auto& [label, relation] :
       QAccessible::queryAccessibleInterface(dialog.ColorBox1)->relations(QAccessible::Label))
    colourLabels << label->text(QAccessible::Name);
  EXPECT_TRUE(colourLabels.contains("Kolor programu")) << colourLabels.join(", ").toStdString();

  // Shown, as only shown controls are offered; every page in turn. Beside
  // the pages' own controls there are always OK, Cancel and the tabs.
  dialog.show();
  for (int page = 0; page < dialog.PageControl1->count(); ++page) {
    SCOPED_TRACE(page);
    dialog.PageControl1->setCurrentIndex(page);
    EXPECT_GT(ExpectEveryControlNamed(QAccessible::queryAccessibleInterface(&dialog)), 6);
  }
  dialog.hide();
  about.show();
  EXPECT_GT(ExpectEveryControlNamed(QAccessible::queryAccessibleInterface(&about)), 3);
  about.hide();
}

}  // namespace
