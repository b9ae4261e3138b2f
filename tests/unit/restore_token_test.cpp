// The portal's restore token in its file of its own, through the POSIX file
// store the program keeps it with: what is read back, what is never
// overwritten, and what a failed write says.

#include "core/restore_token.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/posix/posix_file_store.h"
#include "test_files.h"

namespace {

TEST(RestoreToken, WhatCountsAsAToken) {
  EXPECT_TRUE(IsRestoreToken("5f2e4b1c-9a3d-4c8e-b7f1-0d6a2e9c3b48"));
  EXPECT_TRUE(IsRestoreToken(std::string(RestoreTokenFile::kLongest, 'a')));
  EXPECT_FALSE(IsRestoreToken(""));
  EXPECT_FALSE(IsRestoreToken(std::string(RestoreTokenFile::kLongest + 1, 'a')));
  EXPECT_FALSE(IsRestoreToken("two words"));
  EXPECT_FALSE(IsRestoreToken("line\nbreak"));
  EXPECT_FALSE(IsRestoreToken("zaż\xc3\xb3\xc5\x82\xc4\x87"));
  EXPECT_FALSE(IsRestoreToken(std::string("nul\0byte", 8)));
}

TEST(RestoreToken, KeptBetweenRunsAndForgotten) {
  TempFolder folder;
  PosixFileStore files;
  const std::string path = folder / "strzalik.restore-token";
  {
    RestoreTokenFile tokens(files, path);
    EXPECT_EQ(tokens.Load(), "") << "no file yet";
    EXPECT_EQ(tokens.Problem(), "");
    ASSERT_TRUE(tokens.Save("token-1"));
  }
  EXPECT_EQ(ReadBytes(path), "token-1\n");
  RestoreTokenFile tokens(files, path);
  EXPECT_EQ(tokens.Load(), "token-1");
  ASSERT_TRUE(tokens.Save("token-2"));
  EXPECT_EQ(tokens.Load(), "token-2");
  ASSERT_TRUE(tokens.Save(""));
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_EQ(tokens.Load(), "");
  EXPECT_EQ(tokens.Problem(), "");
}

TEST(RestoreToken, AFileOfAnythingElseIsLeftAsItIs) {
  const std::string garbage[] = {"two words\n", "token\nsecond line\n", std::string(5000, 'x'),
                                 "[MainForm]\nx=1\n"};
  for (const std::string& bytes : garbage) {
    SCOPED_TRACE(bytes.substr(0, 20));
    TempFolder folder;
    PosixFileStore files;
    const std::string path = folder / "strzalik.restore-token";
    WriteBytes(path, bytes);
    RestoreTokenFile tokens(files, path);
    EXPECT_EQ(tokens.Load(), "");
    EXPECT_NE(tokens.Problem().find(path + ": not a restore token"), std::string::npos)
        << tokens.Problem();
    EXPECT_FALSE(tokens.Save("token"));
    EXPECT_NE(tokens.Problem().find("left as it is"), std::string::npos) << tokens.Problem();
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

TEST(RestoreToken, AFileThatCannotBeReadOrWrittenIsSaidAndSpared) {
  TempFolder folder;
  PosixFileStore files;
  const std::string dir = folder / "a-folder";
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  RestoreTokenFile tokens(files, dir);
  EXPECT_EQ(tokens.Load(), "");
  EXPECT_NE(tokens.Problem().find("not a readable file"), std::string::npos) << tokens.Problem();
  EXPECT_FALSE(tokens.Save("token"));
  EXPECT_NE(tokens.Problem().find("cannot be written"), std::string::npos) << tokens.Problem();

  RestoreTokenFile bad(files, folder / "t");
  EXPECT_FALSE(bad.Save("not a token"));
  EXPECT_FALSE(std::filesystem::exists(folder / "t")) << "a malformed token is not written";
}

// An installed copy's state folder may not exist yet: the store made for it
// creates the folders on the way.
TEST(RestoreToken, TheStateFolderIsMadeWhenFirstNeeded) {
  TempFolder folder;
  PosixFileStore files(/*createFolders=*/true);
  const std::string path = folder / "state/strzalik/restore-token";
  RestoreTokenFile tokens(files, path);
  EXPECT_EQ(tokens.Load(), "");
  ASSERT_TRUE(tokens.Save("token")) << tokens.Problem();
  EXPECT_EQ(ReadBytes(path), "token\n");
}

// The token is the user's standing permission: its file is the user's alone,
// whatever the umask, and a file that others could read is narrowed.
TEST(RestoreToken, TheFileIsReadableByTheUserAlone) {
  TempFolder folder;
  const mode_t umaskBefore = ::umask(022);
  PosixFileStore files(false, PosixFileStore::Access::OwnerOnly);
  const std::string path = folder / "strzalik.restore-token";
  const auto mode = [&] {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
  };
  RestoreTokenFile tokens(files, path);
  ASSERT_TRUE(tokens.Save("token-1")) << tokens.Problem();
  EXPECT_EQ(mode(), 0600u) << "a new file";
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_TRUE(tokens.Save("token-2")) << tokens.Problem();
  EXPECT_EQ(mode(), 0600u) << "a file others could read";
  ::umask(umaskBefore);
  EXPECT_EQ(ReadBytes(path), "token-2\n");
}

}  // namespace
