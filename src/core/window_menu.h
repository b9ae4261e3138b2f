#pragma once
// The pad's window menu as data: the standard items of a window menu, then
// the program's own items, appended in a full or a short form.

#include <string>
#include <vector>

// Identifiers of the standard items (the window system's own values).
enum : unsigned {
  SC_SIZE = 0xF000,
  SC_MOVE = 0xF010,
  SC_MINIMIZE = 0xF020,
  SC_MAXIMIZE = 0xF030,
  SC_CLOSE = 0xF060,
  SC_RESTORE = 0xF120,
};
// Identifiers of the program's items.
enum : unsigned { CmdKonfiguracja = 200, CmdUstawieniaDomyslne = 150, CmdOProgramie = 100 };

struct MenuItem {
  unsigned id = 0;
  std::string text;  // "&" marks the access key; a separator's text is not shown
  bool separator = false;
  bool enabled = true;
  std::string shortcut;    // the key that does the same, shown at the right
  bool isDefault = false;  // what a double click on the icon does, shown bold
};

class WindowMenu {
 public:
  enum class Form { Full, Short };

  // The standard items, as a newly created window has them.
  WindowMenu();
  // The pad's window was created anew: back to the standard items only.
  void Revert();
  // Appends the program's items: separator, 200, separator, 150, 100 in the
  // full form; the short form lacks the second separator.
  void AppendPadMenuItems(Form form);
  // Restore is greyed unless the window is minimized.
  void SetMinimized(bool minimized);
  // Where the session cannot minimize the window, Minimize stays greyed, as
  // Maximize does.
  void SetMinimizable(bool minimizable);

  const std::vector<MenuItem>& Items() const { return items_; }

 private:
  std::vector<MenuItem> items_;
  bool minimized_ = false;
  bool minimizable_ = true;
  void Refresh();
};
