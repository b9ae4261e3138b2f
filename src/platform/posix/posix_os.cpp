/*
 * Finds the program's own executable through /proc and starts programs detached through Qt.
 * CreatePosixOs reads the path once and stores it in the PosixOs it makes, which answers later
 * queries from that string.
 */
#include "platform/posix/posix_os.h"

#include <QFile>
#include <QProcess>
#include <string_view>
#include <vector>

#include <unistd.h>

std::string ReadExecutablePath() {
  std::vector<char> buffer(256);
  while (true) {
    // readlink cuts a long path silently, so a result that fills the buffer counts as cut: 256
    // bytes are read again into 512.
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      std::string path(buffer.data(), static_cast<std::size_t>(length));
      constexpr std::string_view deleted = " (deleted)";
      if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
      return path;
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool PosixOs::StartDetached(const std::string& path) {
  return QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(path)), {});
}

std::unique_ptr<OsServices> CreatePosixOs(std::string* error) {
  std::string path = ReadExecutablePath();
  if (path.empty() || path.front() != '/') {
    if (error) *error = "cannot read the path of the running executable (/proc/self/exe)";
    return nullptr;
  }
  return std::make_unique<PosixOs>(std::move(path));
}
