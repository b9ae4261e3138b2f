/*
 * Derives display texts from a path, a message or a key pair, keeping no state.
 */
#include "core/strings.h"

#include <cctype>

std::string ProgramTitle(const std::string& exePath) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  std::string name = exePath.substr(exePath.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  for (std::size_t i = 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

std::string ErrorBoxText(const std::string& message) {
  // The cast makes UTF-8 bytes compare above '.', so a final "ó" gains a full stop while "!" does
  // not.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

ArrowNames ArrowNamesOf(KeyPair pair) {
  switch (pair) {
    case KeyPair::UpDown:
      return {"W górę", "W dół"};  // UTF-8
    case KeyPair::PageUpPageDown:
      return {"Page Up", "Page Down"};
    case KeyPair::LeftRight:
      break;
  }
  return {"W lewo", "W prawo"};
}
