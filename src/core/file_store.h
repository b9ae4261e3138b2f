#pragma once
// Where a file's bytes come from and go to. The INI class speaks only to
// this interface, so that the core makes no system call; the one
// implementation, on POSIX files, lives in the platform layer, and the tests
// use it on files in a folder of their own.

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
  // Reads the file and replaces it with edit(its bytes). Where the folder
  // may be written, in one step that a crash cannot tear: afterwards the
  // path holds the old or the new bytes whole, and a failure leaves the file
  // as it was. Where only the file may be written, an implementation may
  // rewrite it where it lies, which a crash or a failed write part-way can
  // leave short. false when the file is Unusable or the new bytes cannot be
  // written.
  using Edit = std::function<std::string(const std::string& bytes)>;
  virtual bool Replace(const std::string& path, const Edit& edit) = 0;
};
