#include "core/window_menu.h"

namespace {

// The identifier and text every separator of the program's items is appended
// with; a separator does not show its text.
constexpr unsigned SeparatorId = 1;
constexpr const char* SeparatorText = "wlasne";

MenuItem Item(unsigned id, const char* text, bool enabled = true) {
  return MenuItem{id, text, false, enabled, "", false};
}

// Close is the default item, and Alt+F4 closes a window anywhere.
MenuItem CloseItem() {
  MenuItem close = Item(SC_CLOSE, "&Close");
  close.shortcut = "Alt+F4";
  close.isDefault = true;
  return close;
}

MenuItem Separator() {
  return MenuItem{SeparatorId, SeparatorText, true, true, "", false};
}

// The window system's own separator before Close carries no identifier.
MenuItem StandardSeparator() {
  return MenuItem{0, "", true, true, "", false};
}

}  // namespace

WindowMenu::WindowMenu() {
  Revert();
}

void WindowMenu::Revert() {
  // The pad cannot be resized or maximized, so Size and Maximize stay greyed;
  // a freshly created window is not minimized, so Restore starts greyed.
  items_ = {
      Item(SC_RESTORE, "&Restore", false),
      Item(SC_MOVE, "&Move"),
      Item(SC_SIZE, "&Size", false),
      Item(SC_MINIMIZE, "Mi&nimize"),
      Item(SC_MAXIMIZE, "Ma&ximize", false),
      StandardSeparator(),
      CloseItem(),
  };
  minimized_ = false;
  Refresh();
}

void WindowMenu::AppendPadMenuItems(Form form) {
  items_.push_back(Separator());
  items_.push_back(Item(CmdKonfiguracja, "&Konfiguracja..."));
  if (form == Form::Full) items_.push_back(Separator());
  items_.push_back(Item(CmdUstawieniaDomyslne, "&Ustawienia domyslne"));
  items_.push_back(Item(CmdOProgramie, "&O programie..."));
}

void WindowMenu::SetMinimized(bool minimized) {
  minimized_ = minimized;
  Refresh();
}

void WindowMenu::SetMinimizable(bool minimizable) {
  minimizable_ = minimizable;
  Refresh();
}

void WindowMenu::Refresh() {
  for (MenuItem& item : items_) {
    if (item.separator) continue;
    if (item.id == SC_RESTORE) item.enabled = minimized_;
    // A minimized window cannot be minimized again or moved by the keyboard.
    if (item.id == SC_MOVE) item.enabled = !minimized_;
    if (item.id == SC_MINIMIZE) item.enabled = !minimized_ && minimizable_;
  }
}
