#pragma once
// The settings file's storage on a POSIX file system.
//
// - Read: only a readable regular file of at most MaxFileSize loads; a
//   folder, a FIFO (opened without waiting for a writer), a device, an
//   unreadable or larger file is Unusable.
// - Replace: follows a symbolic link at the path so a linked file is updated
//   where it lies; writes a temporary file ".<name>.<pid>.XXXXXX" in the same
//   folder, flushes it, gives it the old file's owner and permissions (0644
//   for a new file), renames it over the target and flushes the folder.
//   Temporary files left by writers that were killed are removed; those of a
//   live writer never are.

#include <cstddef>

#include "core/file_store.h"

class PosixFileStore : public FileStore {
 public:
  // With createFolders, a save creates the missing folders on the way to the
  // file (0700, as for a user's configuration folder); without, it fails.
  explicit PosixFileStore(bool createFolders = false) : createFolders_(createFolders) {}

  // A larger file is not one this program wrote: it is left untouched.
  static constexpr std::size_t MaxFileSize = 1 << 20;

  StoredFile Read(const std::string& path) override;
  bool Replace(const std::string& path, const Edit& edit) override;

 private:
  bool createFolders_;
};
