#pragma once
// The desktop portal's restore token, kept between runs in a file of its
// own (see RestoreTokenLocation): the token alone on one line. The token is
// the user's standing permission, so it is never written to a log.

#include <string>

#include "core/file_store.h"

// A token as the portal hands it out: 1 to kLongest printable ASCII
// characters, no spaces.
bool IsRestoreToken(const std::string& text);

class RestoreTokenFile {
 public:
  static constexpr std::size_t kLongest = 4096;

  RestoreTokenFile(FileStore& files, std::string path) : files_(files), path_(std::move(path)) {}

  // The token kept, empty when there is none. A file that holds anything
  // else is left alone, never overwritten: Load says so in Problem.
  std::string Load();
  // Keeps the token, or, given an empty one, keeps none (an empty file).
  // False, with Problem set, when the file cannot be written or holds
  // something other than a token.
  bool Save(const std::string& token);
  // One line for the user about the last Load or Save, empty when all went
  // well.
  const std::string& Problem() const { return problem_; }
  const std::string& Path() const { return path_; }

 private:
  // The token in the file's bytes; false for anything but a token (or none).
  bool Parse(const std::string& bytes, std::string* token) const;

  FileStore& files_;
  std::string path_;
  std::string problem_;
};
