/*
 * Runs TIniFile over a PosixFileStore on real files in a temporary folder and checks both what
 * reads back and what is left on disk. The fixture gives each test a fresh folder, store and ini
 * object, and the tests set up the trouble themselves: a directory or FIFO at the path, a symbolic
 * link, a missing folder, a size limit, leftover temporary files. Several tests also list the
 * folder, because a write must leave nothing behind but the settings file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/posix/posix_file_store.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// The order of the members is the order of construction: path needs folder, and ini needs path and
// files.
struct IniFileTest : ::testing::Test {
  TempFolder folder;
  std::string path = folder / "settings.ini";
  PosixFileStore files;
  TIniFile ini{path, files};

  // Names that start with a dot are listed too, so a leftover temporary file shows up. The
  // iterator gives no fixed order, which does not matter while callers expect a single entry.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(IniFileTest, ReadStringDeliversAtMost2047Characters) {
  const std::string value(3000, 'a');
  ini.WriteString("MainForm", "long", value);
  EXPECT_EQ(ini.ReadString("MainForm", "long", ""), value.substr(0, 2047));
}

// Anything at the settings path that is not a readable regular file reads as
// missing, without hanging, and a write either creates a complete file or
// raises the error and leaves what is there alone.
TEST_F(IniFileTest, BadThingsAtThePathReadAsDefaults) {
  struct Row {
    const char* name;
    std::function<void()> make;
    bool writable;
  };
  const std::vector<Row> rows = {
      {"no file", [] {}, true},
      {"directory", [&] { fs::create_directory(path); }, false},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
      {"no line end, garbage", [&] { WriteBytes(path, std::string(300, 'x')); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears what the row before left, a directory included; it is no error if nothing is there.
    fs::remove_all(path);
    row.make();
    // Taken without opening anything, since opening a FIFO could block. The size is asked for
    // regular files only, because file_size throws for a directory.
    const auto before = fs::symlink_status(path);
    const auto size = fs::is_regular_file(before) ? fs::file_size(path) : 0;

    EXPECT_EQ(ini.ReadString("MainForm", "k", "-"), "-");
    EXPECT_EQ(ini.ReadInteger("MainForm", "k", 42), 42);
    if (row.writable) {
      ini.WriteInteger("MainForm", "k", 5);
      EXPECT_EQ(ini.ReadInteger("MainForm", "k", 42), 5);
    } else {
      EXPECT_THROW(ini.WriteInteger("MainForm", "k", 5), IniWriteError);
      EXPECT_EQ(fs::symlink_status(path).type(), before.type());
      if (fs::is_regular_file(before)) {
        EXPECT_EQ(fs::file_size(path), size);
      }
    }
    // Holds for the "no file" row too, as its write has created the file by now.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.ini"}) << "stray temp file";
  }
}

TEST_F(IniFileTest, WriteFollowsASymbolicLink) {
  const std::string real = folder / "real.ini";
  WriteBytes(real, "[MainForm]\na=1\n");
  fs::create_symlink(real, path);
  ini.WriteString("MainForm", "a", "2");
  // Renaming a new file onto the link's own path would put a regular file in its place, so the
  // link is checked as well as the target.
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(ReadBytes(real), "[MainForm]\na=2\n");
}

TEST_F(IniFileTest, WriteErrorNamesThePath) {
  TIniFile nowhere(folder / "missing-folder/settings.ini", files);
  try {
    nowhere.WriteString("MainForm", "a", "1");
    FAIL() << "no error";
  } catch (const IniWriteError& e) {
    EXPECT_STREQ(e.what(),
                 ("Unable to write to " + (folder / "missing-folder/settings.ini")).c_str());
  }
}

// A full disk, made with a file-size limit (which binds root too): the
// write fails part way through the temporary file.
TEST_F(IniFileTest, FailedWriteLeavesTheFileAsItWas) {
  const std::string original = "[MainForm]\r\na=1\r\n";
  WriteBytes(path, original);
  {
    // The original is 17 bytes, so no full copy fits in 8. The limit is confined to this block
    // because the write further down must succeed.
    FileSizeLimit limit(8);
    EXPECT_THROW(ini.WriteString("MainForm", "b", "a value longer than the limit"), IniWriteError);
  }

  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.ini"});
  ini.WriteString("MainForm", "b", "2");
  EXPECT_EQ(ReadBytes(path), "[MainForm]\r\na=1\r\nb=2\r\n");
}

TEST_F(IniFileTest, WriteRemovesTemporaryFilesOfDeadWritersOnly) {
  // The child exits at once and is reaped below, which leaves a process id that no running process
  // holds.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = ".settings.ini." + std::to_string(child) + ".AbC123";
  // The parent of the test process is still running, so its id stands for a live writer.
  const std::string live = ".settings.ini." + std::to_string(::getppid()) + ".AbC123";
  // Has the dead id but another file's name: the id alone must not be enough to remove it.
  const std::string other = ".other.ini." + std::to_string(child) + ".AbC123";
  for (const std::string& name : {dead, live, other}) WriteBytes(folder / name, "x");

  ini.WriteString("MainForm", "a", "1");
  EXPECT_FALSE(fs::exists(folder / dead));
  EXPECT_TRUE(fs::exists(folder / live));
  EXPECT_TRUE(fs::exists(folder / other));
}

}  // namespace
