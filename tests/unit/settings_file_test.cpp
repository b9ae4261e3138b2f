// The settings file under hard use: encodings and sizes written back as they
// came, a file past the size bound, two instances saving at once, a lock
// held by another, temporary files of killed saves, folders the user may not
// write, and the metadata a save must keep.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/fake/pad_at.h"
#include "platform/posix/posix_file_store.h"
#include "support/filled_settings.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

std::string Utf16(std::string_view ascii, bool littleEndian) {
  std::string out;
  for (char c : ascii) {
    out += littleEndian ? c : '\0';
    out += littleEndian ? '\0' : c;
  }
  return out;
}

// Each encoding and line end reads, and a changed key is written back in
// the same encoding and line ends, with the rest byte for byte.
TEST(IniDocumentEncodings, ReadAndWrittenBackAsTheyCame) {
  struct Row {
    const char* name;
    std::string before, after;
  };
  const std::string lf = "[MainForm]\nKolor=5\nx=1\n", lfAfter = "[MainForm]\nKolor=7\nx=1\n";
  const std::string crlf = "[MainForm]\r\nKolor=5\r\n", crlfAfter = "[MainForm]\r\nKolor=7\r\n";
  const std::vector<Row> rows = {
      {"UTF-8", lf, lfAfter},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + lf, "\xEF\xBB\xBF" + lfAfter},
      {"CRLF", crlf, crlfAfter},
      {"lone CR", "[MainForm]\rKolor=5\r", "[MainForm]\rKolor=7\r"},
      {"UTF-16LE with BOM", "\xFF\xFE" + Utf16(crlf, true), "\xFF\xFE" + Utf16(crlfAfter, true)},
      {"UTF-16BE with BOM", "\xFE\xFF" + Utf16(lf, false), "\xFE\xFF" + Utf16(lfAfter, false)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    IniDocument doc(row.before);
    EXPECT_EQ(doc.ReadInteger("MainForm", "Kolor", -1), 5);
    doc.WriteInteger("MainForm", "Kolor", 7);
    EXPECT_EQ(doc.Bytes(), row.after);
  }
}

TEST(IniDocumentEncodings, Utf16TextOutsideAsciiRoundTrips) {
  // "[Inne]\nk=zażółć 𝄞\n" in UTF-16LE: two-byte letters and a surrogate pair.
  const std::string utf8 = "[Inne]\nk=za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9D\x84\x9E\n";
  std::string utf16 = "\xFF\xFE" + Utf16("[Inne]\nk=za", true);
  utf16 += std::string("\x7C\x01\xF3\x00\x42\x01\x07\x01\x20\x00\x34\xD8\x1E\xDD\x0A\x00", 16);
  IniDocument doc(utf16);
  EXPECT_EQ(doc.ReadString("Inne", "k", ""), utf8.substr(9, utf8.size() - 10));
  doc.WriteInteger("MainForm", "x", 3);
  EXPECT_EQ(doc.Bytes(), utf16 + Utf16("\n[MainForm]\nx=3\n", true));
}

struct SettingsFileTest : ::testing::Test {
  TempFolder folder;
  std::string ini = folder / "strzalik.ini";
  PosixFileStore files;
};

// A file far larger than any this program writes, but within the bound,
// still reads, and a save keeps all of it. The time a large file takes is
// measured by the benchmarks.
TEST_F(SettingsFileTest, ALargeFileWithinTheBoundReadsAndSavesWhole) {
  const std::string comments(3u << 20, ';');
  WriteBytes(ini, "[MainForm]\nKolor=5\nx=77\n" + comments + "\n");
  SettingsStore store(ini, files);
  PadAt pad;
  store.LoadSettings(pad);
  EXPECT_EQ(store.Settings.Kolor, 5);
  EXPECT_EQ(pad.left, 77);
  store.Settings.Kolor = 9;
  store.SaveSettings(pad);
  const std::string saved = ReadBytes(ini);
  EXPECT_TRUE(saved.starts_with("[MainForm]\nKolor=9\nx=77\n" + comments + "\n"));
  SettingsStore again(ini, files);
  again.LoadSettings(pad);
  EXPECT_EQ(again.Settings.Kolor, 9);
}

// Past the bound (a sparse file of 3 GB, or one a byte too long) the file
// is not read: the defaults apply, and a save fails without touching it.
TEST_F(SettingsFileTest, AFileBeyondTheBoundIsNeitherReadNorOverwritten) {
  const std::string head = "[MainForm]\nKolor=5\n";
  for (const off_t size : {off_t{3} << 30, static_cast<off_t>(PosixFileStore::kLargestFile) + 1}) {
    SCOPED_TRACE(size);
    WriteBytes(ini, head);
    ASSERT_EQ(::truncate(ini.c_str(), size), 0);
    SettingsStore store(ini, files);
    PadAt pad;
    store.LoadSettings(pad);
    EXPECT_EQ(store.Settings, ReadDefaultSettings());
    EXPECT_EQ(pad.left, DefaultLeft);
    EXPECT_THROW(store.SaveSettings(pad), IniWriteError);
    struct stat info {};
    ASSERT_EQ(::stat(ini.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, size);
    std::ifstream in(ini, std::ios::binary);
    std::string start(head.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, head);
  }
}

// Another process holds the folder's lock and keeps it: the save gives up
// after its bound, with the file as it was.
TEST_F(SettingsFileTest, ASaveGivesUpOnALockHeldByAnother) {
  WriteBytes(ini, "[MainForm]\nKolor=5\n");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  TIniFile file(ini, files);
  EXPECT_THROW(file.WriteInteger("MainForm", "Kolor", 9), IniWriteError);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(ReadBytes(ini), "[MainForm]\nKolor=5\n");
  file.WriteInteger("MainForm", "Kolor", 9);  // free again
  EXPECT_EQ(ReadBytes(ini), "[MainForm]\nKolor=9\n");
}

// A folder the user may write but not read cannot be locked: the save goes
// ahead unlocked, as it did before the lock had a bound. Run as another
// user, since root may read any folder.
TEST_F(SettingsFileTest, AFolderThatCannotBeLockedIsStillSavedTo) {
  const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();  // nobody, when root
  ASSERT_EQ(::chown(folder.Path().c_str(), user, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0300), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(user) != 0)) ::_exit(2);
    try {
      PosixFileStore store;
      TIniFile file(ini, store);
      file.WriteInteger("MainForm", "Kolor", 9);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(folder.Path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(ini), "[MainForm]\nKolor=9\n");
}

// The temporary file of a save that was killed goes at the first read, the
// one at start; a live writer's stays.
TEST_F(SettingsFileTest, AKilledSavesTemporaryFileGoesAtTheFirstRead) {
  WriteBytes(ini, "[MainForm]\nKolor=5\n");
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = folder / (".strzalik.ini." + std::to_string(gone) + ".AbC123");
  const std::string live = folder / (".strzalik.ini." + std::to_string(::getppid()) + ".XyZ789");
  WriteBytes(stale, "[MainForm]\nKolor=");
  WriteBytes(live, "[MainForm]\nKolor=");
  EXPECT_EQ(files.Read(ini).bytes, "[MainForm]\nKolor=5\n");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
}

// Two instances save at once, again and again. Each save is all of one
// instance's keys, and no instance's write is lost to the other's.
TEST_F(SettingsFileTest, TwoInstancesSavingAtOnceLoseNothing) {
  constexpr int kRounds = 40;
  pid_t children[2];
  for (int k = 0; k < 2; ++k) {
    children[k] = ::fork();
    ASSERT_GE(children[k], 0);
    if (children[k] == 0) {
      try {
        PosixFileStore store;
        SettingsStore settings(ini, store);
        PadAt pad;
        for (int round = 0; round < kRounds; ++round) {
          const int v = (k + 1) * 1000 + round;
          settings.Settings = FilledSettings(v, k != 0);
          pad.left = pad.top = v;
          settings.SaveSettings(pad);
          // A key of its own in each round shows a lost update.
          settings.SettingsFile.WriteInteger("Instance" + std::to_string(k),
                                             "r" + std::to_string(round), round);
        }
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  SettingsStore store(ini, files);
  PadAt pad;
  store.LoadSettings(pad);
  const int v = store.Settings.Kolor;
  const bool b = v >= 2000;
  EXPECT_EQ(store.Settings, FilledSettings(v, b));
  EXPECT_EQ(pad.left, v);
  EXPECT_EQ(pad.top, v);
  const IniDocument doc = store.SettingsFile.Read();
  for (int k = 0; k < 2; ++k)
    for (int round = 0; round < kRounds; ++round)
      EXPECT_EQ(doc.ReadInteger("Instance" + std::to_string(k), "r" + std::to_string(round), -1),
                round)
          << "instance " << k << " round " << round;
}

// A writable file in a folder the user may not write (a shared install):
// saved in place. Run as another user, since root may write any folder.
TEST_F(SettingsFileTest, WritableFileInAFolderTheUserMayNotWriteIsSavedInPlace) {
  WriteBytes(ini, "[MainForm]\nKolor=5\n");
  const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();  // nobody, when root
  ASSERT_EQ(::chown(ini.c_str(), user, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  struct stat before {};
  ASSERT_EQ(::stat(ini.c_str(), &before), 0);

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(user) != 0)) ::_exit(2);
    try {
      PosixFileStore store;
      TIniFile file(ini, store);
      file.WriteInteger("MainForm", "Kolor", 9);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(folder.Path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(ini), "[MainForm]\nKolor=9\n");
  struct stat after {};
  ASSERT_EQ(::stat(ini.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "rewritten where it lies";
}

// A new file follows the umask; a replaced one keeps its extended
// attributes; a dangling link gets its file where it points.
TEST_F(SettingsFileTest, SavesKeepWhatTheFileAndTheUserSet) {
  TIniFile file(ini, files);
  const mode_t saved = ::umask(027);
  file.WriteInteger("MainForm", "Kolor", 1);
  ::umask(saved);
  struct stat info {};
  ASSERT_EQ(::stat(ini.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  if (::setxattr(ini.c_str(), "user.strzalik", "kept", 4, 0) == 0) {
    file.WriteInteger("MainForm", "Kolor", 2);
    char value[16] = {};
    EXPECT_EQ(::getxattr(ini.c_str(), "user.strzalik", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
  } else {
    std::printf("note: this file system has no user attributes; that part was not checked\n");
  }

  const std::string link = folder / "linked.ini";
  ASSERT_EQ(::symlink("elsewhere/real.ini", link.c_str()), 0);
  fs::create_directory(folder / "elsewhere");
  TIniFile linked(link, files);
  linked.WriteInteger("MainForm", "x", 4);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(folder / "elsewhere/real.ini"), "[MainForm]\nx=4\n");
}

}  // namespace
