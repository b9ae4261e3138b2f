#include "core/settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <vector>

std::unique_ptr<TIniFile> SettingsFile;

TSettings ReadDefaultSettings() {
  TSettings s;
  s.Przezroczystosc = 255;
  s.ZapPolozenie = true;
  s.NaWierzchu = true;
  s.AktywnoscKlawiszy = true;
  s.AutomatycznaRepetycja = true;
  s.IleCzekac = 1000;
  s.SzybkoscPowtorzen = 100;
  s.ZapamietywacUstawienia = true;
  s.PokazNaPasku = true;
  s.PytajCzyWychodzic = true;
  s.szerokosc = 124;
  s.wysokosc = 54;
  s.Kolor = 7;
  return s;
}

TSettings CommandDefaultSettings() {
  TSettings s = ReadDefaultSettings();
  s.Kolor = clAppWorkSpace;
  return s;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t HexPrefixLength(std::string_view s) {
  if (s.starts_with('$') || s.starts_with('x') || s.starts_with('X')) return 1;
  if (s.starts_with("0x") || s.starts_with("0X")) return 2;
  return 0;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string_view number = text.substr(i);

  if (std::size_t prefix = HexPrefixLength(number)) {
    std::string_view digits = number.substr(prefix);
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      if (significant == 0 && d == 0) continue;  // leading zeros are free
      if (++significant > 8) return std::nullopt;
      value = value * 16 + static_cast<std::uint32_t>(d);
    }
    // The 32 bits are a signed value first; "-" then negates it (wrapping,
    // so -$80000000 stays the smallest integer).
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
  }

  if (number.empty()) return std::nullopt;
  constexpr std::int64_t limit = std::int64_t{INT32_MAX} + 1;
  std::int64_t magnitude = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    if (magnitude <= limit) magnitude = magnitude * 10 + (c - '0');
  }
  if (negative) magnitude = -magnitude;
  if (magnitude < INT32_MIN || magnitude > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(magnitude);
}

// On Linux the directory separator '/' takes the backslash's place. A colon
// is an ordinary file-name character here (there are no drive letters), so
// it does not count. UTF-8 never has '.' or '/' inside a multi-byte
// character, so no code-page care is needed.
std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  std::size_t pos = path.find_last_of("./");
  if (pos != std::string::npos && path[pos] == '.') return path.substr(0, pos) + ext;
  return path + ext;
}

std::string SettingsPath(const std::string& exePath) {
  return ChangeFileExt(exePath, ".ini");
}

// ---------------------------------------------------------------------------
// TIniFile on plain file input and output.
//
// Every operation reads the whole file by its path. A file larger than
// MaxIniFileSize is not one this program wrote: reading it would cost a
// full load for each of the keys, and rewriting it would copy it again for
// each key. Such a file is left untouched: reads give their defaults without
// loading it, and a write raises the write error, so the user's content is
// never lost and the message names the file to look at. The same holds for
// anything at the path that is not a readable regular file (a directory, a
// FIFO that would block, a device).

namespace {

constexpr std::size_t MaxIniFileSize = 1 << 20;
constexpr std::size_t MaxValueLength = 2047;
constexpr std::string_view Bom = "\xEF\xBB\xBF";

enum class FileState { Missing, Loaded, Unusable };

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
      static_cast<std::uint64_t>(content.info.st_size) <= MaxIniFileSize) {
    // Read to the end rather than trusting st_size: the file may change
    // under us. One byte more than the limit tells a file that grew.
    std::string bytes(static_cast<std::size_t>(content.info.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
      if (used == bytes.size()) bytes.resize(std::min(2 * used, MaxIniFileSize + 1));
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
      if (used > MaxIniFileSize) break;
    }
  }
  ::close(fd);
  if (content.state != FileState::Loaded) content.bytes.clear();
  return content;
}

struct Line {
  std::string text;
  std::string end;  // "\r\n", "\n", "\r", or empty for a last line without one
};

struct IniText {
  bool bom = false;
  std::vector<Line> lines;
};

IniText SplitLines(std::string_view bytes) {
  IniText ini;
  if (bytes.starts_with(Bom)) {
    ini.bom = true;
    bytes.remove_prefix(Bom.size());
  }
  while (!bytes.empty()) {
    std::size_t stop = bytes.find_first_of("\r\n");
    if (stop == std::string_view::npos) {
      ini.lines.push_back({std::string(bytes), ""});
      break;
    }
    std::size_t endLength = bytes.substr(stop).starts_with("\r\n") ? 2 : 1;
    ini.lines.push_back(
        {std::string(bytes.substr(0, stop)), std::string(bytes.substr(stop, endLength))});
    bytes.remove_prefix(stop + endLength);
  }
  return ini;
}

std::string JoinLines(const IniText& ini) {
  std::string bytes = ini.bom ? std::string(Bom) : std::string();
  for (const Line& line : ini.lines) bytes += line.text + line.end;
  return bytes;
}

// The line end the file already uses; LF for a file that has none yet.
std::string LineEndOf(const IniText& ini) {
  for (const Line& line : ini.lines)
    if (!line.end.empty()) return line.end;
  return "\n";
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "[name]" with blanks allowed around the line and the name.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('[')) return std::nullopt;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// Where a key is, or would go, in the first section of that name.
struct KeyPlace {
  std::optional<std::size_t> header;
  std::optional<std::size_t> keyLine;
  std::size_t lastContent = 0;  // last non-blank line of the section
};

KeyPlace FindKey(const IniText& ini, std::string_view section, std::string_view key) {
  KeyPlace place;
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    std::string_view text = ini.lines[i].text;
    std::optional<std::string_view> name = SectionName(text);
    if (place.header) {
      if (name) break;  // the section ends at the next header
      if (!Trim(text).empty()) place.lastContent = i;
      std::size_t equals = text.find('=');
      if (equals != std::string_view::npos && SameName(Trim(text.substr(0, equals)), key)) {
        place.keyLine = i;
        break;
      }
    } else if (name && SameName(*name, section)) {
      place.header = i;
      place.lastContent = i;
    }
  }
  return place;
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

}  // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {}

TIniFile::~TIniFile() {
  UpdateFile();
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  std::string value = def;
  FileContent content = LoadFile(path_);
  if (content.state == FileState::Loaded) {
    IniText ini = SplitLines(content.bytes);
    KeyPlace place = FindKey(ini, section, key);
    if (place.keyLine) {
      // The text after "=" exactly: leading spaces are the number rule's
      // business, and a trailing blank makes a number unusable.
      const std::string& text = ini.lines[*place.keyLine].text;
      value = text.substr(text.find('=') + 1);
    }
  }
  if (value.size() > MaxValueLength) value.resize(MaxValueLength);
  return value;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  const std::string target = WriteTarget(path_);
  FileContent content = LoadFile(target);
  // Anything that cannot be read back whole would lose the user's lines.
  if (content.state == FileState::Unusable) throw IniWriteError(path_);

  IniText ini = SplitLines(content.bytes);
  const std::string lineEnd = LineEndOf(ini);
  const std::string keyLine = key + "=" + value;
  KeyPlace place = FindKey(ini, section, key);
  if (place.keyLine) {
    ini.lines[*place.keyLine].text = keyLine;
  } else if (place.header) {
    Line& last = ini.lines[place.lastContent];
    if (last.end.empty()) last.end = lineEnd;
    ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(place.lastContent) + 1,
                     {keyLine, lineEnd});
  } else {
    if (!ini.lines.empty()) {
      if (ini.lines.back().end.empty()) ini.lines.back().end = lineEnd;
      if (!Trim(ini.lines.back().text).empty()) ini.lines.push_back({"", lineEnd});
    }
    ini.lines.push_back({"[" + section + "]", lineEnd});
    ini.lines.push_back({keyLine, lineEnd});
  }
  if (!ReplaceFile(target, JoinLines(ini), content)) throw IniWriteError(path_);
}

std::int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                                   std::int32_t def) const {
  return ParseInteger(ReadString(section, key, "")).value_or(def);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key,
                            std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

// Each write has reached the disk before WriteString returns.
void TIniFile::UpdateFile() {}

// ---------------------------------------------------------------------------

void LoadSettings(const std::string& exePath, PadPosition& pad) {
  SettingsFile = std::make_unique<TIniFile>(SettingsPath(exePath));
  const TIniFile& f = *SettingsFile;
  const TSettings d = ReadDefaultSettings();
  const std::string m = SettingsSection;
  pad.SetLeft(f.ReadInteger(m, "x", DefaultLeft));
  pad.SetTop(f.ReadInteger(m, "y", DefaultTop));
  Settings.Przezroczystosc = f.ReadInteger(m, "Przezroczystosc", d.Przezroczystosc);
  Settings.ZapPolozenie = f.ReadBool(m, "ZapPolozenie", d.ZapPolozenie);
  Settings.NaWierzchu = f.ReadBool(m, "NaWierzchu", d.NaWierzchu);
  Settings.AktywnoscKlawiszy = f.ReadBool(m, "AktywnoscKLawiszy", d.AktywnoscKlawiszy);
  Settings.AutomatycznaRepetycja = f.ReadBool(m, "AutomatycznaRepetycja", d.AutomatycznaRepetycja);
  Settings.IleCzekac = f.ReadInteger(m, "IleCzekac", d.IleCzekac);
  Settings.SzybkoscPowtorzen = f.ReadInteger(m, "SzybkoscPowtorzen", d.SzybkoscPowtorzen);
  Settings.ZapamietywacUstawienia =
      f.ReadBool(m, "ZapamietywacUstawienia", d.ZapamietywacUstawienia);
  Settings.PokazNaPasku = f.ReadBool(m, "PokazNaPasku", d.PokazNaPasku);
  Settings.PytajCzyWychodzic = f.ReadBool(m, "PytajCzyWychodzic", d.PytajCzyWychodzic);
  Settings.szerokosc = f.ReadInteger(m, "szerokosc", d.szerokosc);
  Settings.wysokosc = f.ReadInteger(m, "wysokosc", d.wysokosc);
  Settings.Kolor = f.ReadInteger(m, "Kolor", d.Kolor);
}

void SaveSettings(const PadPosition& pad) {
  if (!SettingsFile) throw std::logic_error("SaveSettings before LoadSettings");
  TIniFile& f = *SettingsFile;
  const std::string m = SettingsSection;
  f.WriteInteger(m, "Przezroczystosc", Settings.Przezroczystosc);
  f.WriteBool(m, "ZapPolozenie", Settings.ZapPolozenie);
  if (Settings.ZapPolozenie) {
    f.WriteInteger(m, "x", pad.Left());
    f.WriteInteger(m, "y", pad.Top());
  }
  f.WriteBool(m, "NaWierzchu", Settings.NaWierzchu);
  f.WriteBool(m, "AktywnoscKlawiszy", Settings.AktywnoscKlawiszy);
  f.WriteBool(m, "AutomatycznaRepetycja", Settings.AutomatycznaRepetycja);
  f.WriteInteger(m, "IleCzekac", Settings.IleCzekac);
  f.WriteInteger(m, "SzybkoscPowtorzen", Settings.SzybkoscPowtorzen);
  f.WriteBool(m, "ZapamietywacUstawienia", Settings.ZapamietywacUstawienia);
  f.WriteBool(m, "PokazNaPasku", Settings.PokazNaPasku);
  f.WriteBool(m, "PytajCzyWychodzic", Settings.PytajCzyWychodzic);
  f.WriteInteger(m, "szerokosc", Settings.szerokosc);
  f.WriteInteger(m, "wysokosc", Settings.wysokosc);
  f.WriteInteger(m, "Kolor", Settings.Kolor);
  f.UpdateFile();
}
