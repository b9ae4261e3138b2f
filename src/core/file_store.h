#pragma once
// Where a file's bytes come from and go to. The INI class speaks only to
// this interface; the POSIX implementation lives in the platform layer, and
// tests may keep files in memory.

#include <functional>
#include <string>

enum class FileState {
  Missing,   // nothing at the path: reads as empty, a write creates it
  Loaded,    // a readable regular file
  Unusable,  // anything else (a folder, a FIFO, unreadable): never overwritten
};

struct StoredFile {
  FileState state = FileState::Missing;
  std::string bytes;  // empty unless Loaded
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual StoredFile Read(const std::string& path) = 0;
  // Reads the file and replaces it with edit(its bytes) in one step that a
  // crash cannot tear: afterwards the path holds the old or the new bytes
  // whole. false, with the file as it was, when it is Unusable or the new
  // bytes cannot be written.
  using Edit = std::function<std::string(const std::string& bytes)>;
  virtual bool Replace(const std::string& path, const Edit& edit) = 0;
};
