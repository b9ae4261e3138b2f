#include "core/window_menu.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One line per item: "id text" for an item ("-" marks a greyed one, "*" the
// default one, then its shortcut in brackets), "--- id text" for a separator,
// so a failure shows the whole menu.
std::vector<std::string> Describe(const WindowMenu& menu) {
  std::vector<std::string> lines;
  for (const MenuItem& item : menu.Items()) {
    std::ostringstream line;
    if (item.separator) line << "--- ";
    line << item.id << ' ' << item.text;
    if (!item.enabled) line << " -";
    if (item.isDefault) line << " *";
    if (!item.shortcut.empty()) line << " [" << item.shortcut << ']';
    lines.push_back(line.str());
  }
  return lines;
}

const std::vector<std::string> Standard = {
    "61728 &Restore -",  "61456 &Move", "61440 &Size -",           "61472 Mi&nimize",
    "61488 Ma&ximize -", "--- 0 ",      "61536 &Close * [Alt+F4]",
};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::string> FullForm =
    Concat(Standard, {"--- 1 wlasne", "200 &Konfiguracja...", "--- 1 wlasne",
                      "150 &Ustawienia domyslne", "100 &O programie..."});
const std::vector<std::string> ShortForm = Concat(
    Standard,
    {"--- 1 wlasne", "200 &Konfiguracja...", "150 &Ustawienia domyslne", "100 &O programie..."});

TEST(WindowMenu, NewMenuHoldsOnlyTheStandardItems) {
  EXPECT_EQ(Describe(WindowMenu{}), Standard);
}

// Creation appends the full form; every later re-creation of the window
// (Revert) is followed by the short form, and the menu never holds two sets.
TEST(WindowMenu, FullFormAtCreationShortFormAfterEachRecreation) {
  WindowMenu menu;
  menu.AppendPadMenuItems(WindowMenu::Form::Full);
  EXPECT_EQ(Describe(menu), FullForm);
  for (int recreation = 1; recreation <= 3; ++recreation) {
    SCOPED_TRACE("re-creation " + std::to_string(recreation));
    menu.Revert();
    EXPECT_EQ(Describe(menu), Standard);
    menu.AppendPadMenuItems(WindowMenu::Form::Short);
    EXPECT_EQ(Describe(menu), ShortForm);
  }
}

TEST(WindowMenu, RestoreIsGreyedUnlessMinimized) {
  WindowMenu menu;
  menu.AppendPadMenuItems(WindowMenu::Form::Full);
  auto enabled = [&](unsigned id) {
    for (const MenuItem& item : menu.Items())
      if (item.id == id && !item.separator) return item.enabled;
    ADD_FAILURE() << "no item " << id;
    return false;
  };
  menu.SetMinimized(true);
  EXPECT_TRUE(enabled(SC_RESTORE));
  EXPECT_FALSE(enabled(SC_MINIMIZE));
  EXPECT_FALSE(enabled(SC_MAXIMIZE));
  EXPECT_FALSE(enabled(SC_SIZE));
  EXPECT_TRUE(enabled(SC_CLOSE));
  EXPECT_TRUE(enabled(CmdKonfiguracja));
  menu.SetMinimized(false);
  EXPECT_EQ(Describe(menu), FullForm);

  // A session without a minimized state: Minimize greyed through every
  // change, and nothing else differs.
  menu.SetMinimizable(false);
  EXPECT_FALSE(enabled(SC_MINIMIZE));
  EXPECT_TRUE(enabled(SC_MOVE));
  EXPECT_FALSE(enabled(SC_RESTORE));
  menu.Revert();
  menu.AppendPadMenuItems(WindowMenu::Form::Short);
  menu.SetMinimized(false);
  EXPECT_FALSE(enabled(SC_MINIMIZE)) << "after the window was created anew";
  menu.SetMinimizable(true);
  EXPECT_TRUE(enabled(SC_MINIMIZE));
}

}  // namespace
