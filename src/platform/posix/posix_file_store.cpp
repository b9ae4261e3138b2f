#include "platform/posix/posix_file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

struct FileContent {
  FileState state = FileState::Missing;
  std::string bytes;
  struct stat info {};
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
  if (::fstat(fd, &content.info) == 0 && S_ISREG(content.info.st_mode) &&
      static_cast<std::uint64_t>(content.info.st_size) <= PosixFileStore::MaxFileSize) {
    // Read to the end rather than trusting st_size: the file may change
    // under us. One byte more than the limit tells a file that grew.
    std::string bytes(static_cast<std::size_t>(content.info.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
      if (used == bytes.size()) bytes.resize(std::min(2 * used, PosixFileStore::MaxFileSize + 1));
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
      if (used > PosixFileStore::MaxFileSize) break;
    }
  }
  ::close(fd);
  if (content.state != FileState::Loaded) content.bytes.clear();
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
bool ReplaceFile(const std::string& target, std::string_view bytes, const FileContent& old) {
  const std::string directory = DirectoryOf(target);
  const std::string baseName = BaseNameOf(target);
  std::string temp =
      directory + "/" + TempPrefix(baseName) + std::to_string(::getpid()) + ".XXXXXX";
  RemoveStaleTemps(directory, baseName);
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;

  bool ok = WriteAll(fd, bytes);
  if (ok && old.state == FileState::Loaded) {
    // Keep the owner and permissions of the file being replaced; a failure
    // here only changes who may read the settings, so it is not fatal.
    (void)::fchown(fd, old.info.st_uid, old.info.st_gid);
    (void)::fchmod(fd, old.info.st_mode & 07777);
  } else if (ok) {
    (void)::fchmod(fd, 0644);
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
// updated in place instead of being replaced by a plain file.
std::string WriteTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

// Every missing folder of path, outermost first. Failures show at the write.
void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return;
    if (slash == std::string::npos) return;
  }
}

}  // namespace

StoredFile PosixFileStore::Read(const std::string& path) {
  FileContent content = LoadFile(path);
  return {content.state, std::move(content.bytes)};
}

bool PosixFileStore::Replace(const std::string& path, const Edit& edit) {
  const std::string target = WriteTarget(path);
  FileContent content = LoadFile(target);
  // Anything that cannot be read back whole would lose the user's lines.
  if (content.state == FileState::Unusable) return false;
  if (createFolders_ && content.state == FileState::Missing) MakeFolders(DirectoryOf(target));
  return ReplaceFile(target, edit(content.bytes), content);
}
