/*
 * Loads and saves a one-line token through a FileStore, with Parse deciding in both directions
 * whether the file's content is acceptable. Save runs it on the old bytes inside the edit, so the
 * check and the replacement see the same content. Load and Save clear problem_ first, so it
 * describes the latest call.
 */
#include "core/restore_token.h"

#include <algorithm>

bool IsRestoreToken(const std::string& text) {
  if (text.empty() || text.size() > RestoreTokenFile::kLongest) return false;
  // Bytes from 0x80 up fail either way: negative where char is signed, too large where it is
  // unsigned.
  return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

namespace {

std::string Foreign(const std::string& path) {
  return path +
         ": not a restore token; left as it is (remove it to let the program keep the "
         "desktop's permission)";
}

}  // namespace

bool RestoreTokenFile::Parse(const std::string& bytes, std::string* token) const {
  std::string line = bytes;
  // Only one newline is dropped, so "abc\r\n" keeps its \r and is refused.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (line.empty()) {
    token->clear();
    return true;
  }
  if (!IsRestoreToken(line)) return false;
  *token = line;
  return true;
}

std::string RestoreTokenFile::Load() {
  problem_.clear();
  const StoredFile file = files_.Read(path_);
  std::string token;
  if (file.state == FileState::Unusable)
    problem_ = path_ + ": not a readable file; the desktop asks for its permission at each start";
  else if (!Parse(file.bytes, &token))
    problem_ = Foreign(path_);
  return token;
}

bool RestoreTokenFile::Save(const std::string& token) {
  problem_.clear();
  if (!token.empty() && !IsRestoreToken(token)) {
    problem_ = "the desktop's restore token is malformed; not kept";
    return false;
  }
  bool foreign = false;
  const bool written = files_.Replace(path_, [&](const std::string& bytes) {
    std::string old;
    if (!Parse(bytes, &old)) {
      // Replace can report success after writing the old bytes back, so this flag is what makes
      // Save return false.
      foreign = true;
      return bytes;
    }
    return token.empty() ? std::string() : token + "\n";
  });
  if (foreign)
    problem_ = Foreign(path_);
  else if (!written)
    problem_ = path_ + ": cannot be written; the desktop asks for its permission at the next start";
  return written && !foreign;
}
