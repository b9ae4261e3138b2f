#pragma once
// The settings file's storage on a POSIX file system.
//
// - Read: a readable regular file up to kLargestFile loads, in one pass; a
//   larger one, a folder, a FIFO (opened without waiting for a writer), a
//   device or an unreadable file is Unusable (a file too large says so once
//   on stderr and in the strzalik.backend log). The first read of a path
//   removes the temporary files that killed saves left beside it.
// - Replace: follows symbolic links at the path (a dangling one to where it
//   points) so a linked file is updated where it lies; holds an advisory lock
//   on the folder for the read, the change and the write, so two instances
//   saving at once each keep their whole save (waiting kLockWaitMs at most
//   for it, then failing with the file untouched; a folder that cannot be
//   locked at all is saved to unlocked); writes a temporary file
//   ".<name>.<pid>.XXXXXX" in the same folder, flushes it, gives it the old
//   file's owner, permissions, extended attributes and ACL (0666 less the
//   umask for a new file; for a store of OwnerOnly files, such as a secret's,
//   0600 for a new file and the old permissions less every right of group
//   and others), renames it over the target and flushes the
//   folder. Temporary files left by writers that were killed are removed;
//   those of a live writer never are. In a folder the user may not write, a
//   file the user may write is rewritten in place instead, flushed.

#include <cstddef>
#include <set>
#include <string>

#include "core/file_store.h"

class PosixFileStore : public FileStore {
 public:
  // Far above any settings file the program writes (a few hundred bytes),
  // and small enough to load at once.
  static constexpr std::size_t kLargestFile = std::size_t{8} << 20;
  static constexpr int kLockWaitMs = 1500;

  enum class Access {
    AsUmask,    // as the user's other files
    OwnerOnly,  // readable by the user alone: a secret
  };

  // With createFolders, a save creates the missing folders on the way to the
  // file (0700, as for a user's configuration folder); without, it fails.
  explicit PosixFileStore(bool createFolders = false, Access access = Access::AsUmask)
      : createFolders_(createFolders), access_(access) {}

  StoredFile Read(const std::string& path) override;
  bool Replace(const std::string& path, const Edit& edit) override;

 private:
  bool createFolders_;
  Access access_;
  std::set<std::string> tidied_;
  std::set<std::string> reportedTooLarge_;
};
