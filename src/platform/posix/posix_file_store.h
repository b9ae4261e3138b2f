#pragma once
// The settings file's storage on a POSIX file system.
//
// - Read: a readable regular file of any size loads, in one pass; a folder, a
//   FIFO (opened without waiting for a writer), a device or an unreadable
//   file is Unusable.
// - Replace: follows symbolic links at the path (a dangling one to where it
//   points) so a linked file is updated where it lies; holds an advisory lock
//   on the folder for the read, the change and the write, so two instances
//   saving at once each keep their whole save; writes a temporary file
//   ".<name>.<pid>.XXXXXX" in the same folder, flushes it, gives it the old
//   file's owner, permissions, extended attributes and ACL (0666 less the
//   umask for a new file), renames it over the target and flushes the
//   folder. Temporary files left by writers that were killed are removed;
//   those of a live writer never are. In a folder the user may not write, a
//   file the user may write is rewritten in place instead, flushed.

#include <cstddef>

#include "core/file_store.h"

class PosixFileStore : public FileStore {
 public:
  // With createFolders, a save creates the missing folders on the way to the
  // file (0700, as for a user's configuration folder); without, it fails.
  explicit PosixFileStore(bool createFolders = false) : createFolders_(createFolders) {}

  StoredFile Read(const std::string& path) override;
  bool Replace(const std::string& path, const Edit& edit) override;

 private:
  bool createFolders_;
};
