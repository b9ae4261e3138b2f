#include "platform/posix/posix_file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/log.h"

namespace {

struct FileContent {
  FileState state = FileState::Missing;
  std::string bytes;
  struct stat info {};
  bool tooLarge = false;
};

FileContent LoadFile(const std::string& path) {
  FileContent content;
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    content.state = errno == ENOENT ? FileState::Missing : FileState::Unusable;
    return content;
  }
  content.state = FileState::Unusable;
  content.tooLarge =
      ::fstat(fd, &content.info) == 0 && S_ISREG(content.info.st_mode) &&
      static_cast<std::uint64_t>(content.info.st_size) > PosixFileStore::kLargestFile;
  if (!content.tooLarge && S_ISREG(content.info.st_mode)) {
    // Read to the end rather than trusting st_size: the file may change
    // under us, though never past the bound.
    std::string bytes(static_cast<std::size_t>(content.info.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
      if (used > PosixFileStore::kLargestFile) {
        content.tooLarge = true;
        break;
      }
      if (used == bytes.size()) bytes.resize(std::min(2 * used, PosixFileStore::kLargestFile + 1));
      ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      if (n == 0) {
        bytes.resize(used);
        content.bytes = std::move(bytes);
        content.state = FileState::Loaded;
        break;
      }
      used += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return content;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// Temporary files are named ".<name>.<pid>.XXXXXX" beside the target. A
// writer that is killed between creating its temporary file and renaming it
// leaves the file behind; the next write removes such files whose writer no
// longer runs, so at most one is left from a killed writer. Files of a live writer (a second
// instance saving at the same time) are never touched.
std::string TempPrefix(const std::string& baseName) {
  return "." + baseName + ".";
}

void RemoveStaleTemps(const std::string& directory, const std::string& baseName) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  const std::string prefix = TempPrefix(baseName);
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    std::string_view rest = name.substr(prefix.size());
    std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos || rest.size() - dot - 1 != 6) continue;
    pid_t pid = 0;
    for (char c : rest.substr(0, dot)) {
      if (c < '0' || c > '9' || pid > 100'000'000) pid = -1;
      if (pid < 0) break;
      pid = pid * 10 + (c - '0');
    }
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Replaces target by bytes: a temporary file in the same folder, written,
// flushed to disk and renamed over the target, so that a crash or a full
// disk leaves either the old or the new file. Returns false, with the
// target untouched and no temporary file left, when any step fails.
// The process's umask, without changing it: Linux shows it in
// /proc/self/status; elsewhere it is set back at once (one thread only).
mode_t CurrentUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Every extended attribute of the old file (the ACL among them) onto the
// new one, as far as this user may set them.
void CopyAttributes(const std::string& from, int toFd) {
  ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
  if (size <= 0) return;
  std::string names(static_cast<std::size_t>(size), '\0');
  size = ::listxattr(from.c_str(), names.data(), names.size());
  if (size <= 0) return;
  names.resize(static_cast<std::size_t>(size));
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
    if (length < 0) continue;
    std::string value(static_cast<std::size_t>(length), '\0');
    length = ::getxattr(from.c_str(), name, value.data(), value.size());
    if (length >= 0)
      (void)::fsetxattr(toFd, name, value.data(), static_cast<std::size_t>(length), 0);
  }
}

// Rewrites target where it lies, for a folder that only its files may be
// written in: flushed, but a crash part-way could leave it short. Used only
// where the atomic replace cannot be.
// mode is the file's, set before the bytes go in, so that a narrowed one
// lets no one else read them.
bool RewriteInPlace(const std::string& target, std::string_view bytes, mode_t mode) {
  int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return false;
  (void)::fchmod(fd, mode);  // the owner's right: another's file keeps its own
  bool ok = WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

// The rights a file of the store keeps: all its old ones, or the owner's alone.
mode_t Kept(PosixFileStore::Access access) {
  return access == PosixFileStore::Access::OwnerOnly ? 07700 : 07777;
}

bool ReplaceFile(const std::string& target, std::string_view bytes, const FileContent& old,
                 PosixFileStore::Access access) {
  const std::string directory = DirectoryOf(target);
  const std::string baseName = BaseNameOf(target);
  std::string temp =
      directory + "/" + TempPrefix(baseName) + std::to_string(::getpid()) + ".XXXXXX";
  RemoveStaleTemps(directory, baseName);
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    // A folder the user may not write holding a file the user may: the
    // replace cannot be atomic, but the settings still reach the file.
    if ((errno == EACCES || errno == EPERM) && old.state == FileState::Loaded)
      return RewriteInPlace(target, bytes, old.info.st_mode & Kept(access));
    return false;
  }

  bool ok = WriteAll(fd, bytes);
  if (ok && old.state == FileState::Loaded) {
    // Keep the owner, permissions, extended attributes and ACL of the file
    // being replaced; a failure here only changes who may read the
    // settings, so it is not fatal.
    (void)::fchown(fd, old.info.st_uid, old.info.st_gid);
    (void)::fchmod(fd, old.info.st_mode & Kept(access));
    CopyAttributes(target, fd);
  } else if (ok) {
    // As any new file would be, or the owner's alone.
    (void)::fchmod(fd, access == PosixFileStore::Access::OwnerOnly ? 0600 : 0666 & ~CurrentUmask());
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself must reach the disk too. Some file systems refuse
  // fsync on a directory; the new file is in place by then, so that is not
  // reported as a failed write.
  int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    (void)::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// A symbolic link at the path is followed, so that a linked settings file is
// updated where it lies instead of being replaced by a plain file; a link to
// a file not yet there creates that file.
std::string WriteTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string link(PATH_MAX, '\0');
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return path;
    link.resize(static_cast<std::size_t>(length));
    path = link.front() == '/' ? link : DirectoryOf(path) + "/" + link;
  }
  return path;  // a loop: the write fails on it
}

// Every missing folder of path, outermost first. Failures show at the write.
void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return;
    if (slash == std::string::npos) return;
  }
}

// An advisory lock on a folder, held while it lives. Any process that can
// read the folder can hold its lock, so the wait for it has a bound: past
// it the lock is busy, and the save fails rather than freeze the pad. A
// folder that cannot be opened or locked at all (no read right, a file
// system without locks) is saved to unlocked, as before there was a bound.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    // Another instance holds it for the milliseconds of its save: a short
    // pause between tries costs nothing there.
    constexpr int kTries = PosixFileStore::kLockWaitMs / 10;
    for (int tries = 0; tries <= kTries; ++tries) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      const timespec pause{0, 10'000'000};
      ::nanosleep(&pause, nullptr);
    }
    busy_ = true;
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Another holds the lock past the bound.
  bool Busy() const { return busy_; }

 private:
  int fd_;
  bool busy_ = false;
};

}  // namespace

StoredFile PosixFileStore::Read(const std::string& path) {
  const std::string target = WriteTarget(path);
  // What killed saves left behind goes at the start, not only at the next
  // save (which may never come).
  if (tidied_.insert(target).second) RemoveStaleTemps(DirectoryOf(target), BaseNameOf(target));
  FileContent content = LoadFile(path);
  if (content.tooLarge && reportedTooLarge_.insert(target).second) {
    const std::string line = "the settings file " + path + " is larger than " +
                             std::to_string(kLargestFile >> 20) +
                             " MiB: it is not read, and never overwritten; the defaults apply";
    std::fprintf(stderr, "strzalik: %s\n", line.c_str());
    qCInfo(lcBackend, "%s", line.c_str());
  }
  return {content.state, std::move(content.bytes)};
}

bool PosixFileStore::Replace(const std::string& path, const Edit& edit) {
  const std::string target = WriteTarget(path);
  if (createFolders_) MakeFolders(DirectoryOf(target));
  // Another instance saving at the same time waits for this read, change
  // and write to end, so neither loses the other's keys. The folder is
  // locked rather than a lock file beside the settings, which would stay.
  FolderLock lock(DirectoryOf(target));
  if (lock.Busy()) return false;
  FileContent content = LoadFile(target);
  // Anything that cannot be read back whole would lose the user's lines.
  if (content.state == FileState::Unusable) return false;
  return ReplaceFile(target, edit(content.bytes), content, access_);
}
