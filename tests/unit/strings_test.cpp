#include "core/strings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProgramTitle, FileNameUpToTheFirstPeriodWithTheRestLowered) {
  struct Row {
    const char* exePath;
    const char* title;
  };
  const std::vector<Row> rows = {
      {"/opt/strzalik/strzalik", "strzalik"},
      {"/opt/strzalik/STRZALIK.EXE", "Strzalik"},
      {"/opt/my.apps/Tool.v2.bin", "Tool"},
      {"/opt/x/sTRZ", "strz"},
      {"/opt/x/.hidden", ""},
      {"plain", "plain"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.exePath);
    EXPECT_EQ(ProgramTitle(row.exePath), row.title);
  }
}

// A full stop is added when the last character's code is above the full
// stop's, so '!' and '-' (below it) and '.' itself get none.
TEST(ErrorBoxText, FullStopRule) {
  struct Row {
    const char* message;
    const char* shown;
  };
  const std::vector<Row> rows = {
      {"Unable to write to /opt/strzalik/strzalik.ini",
       "Unable to write to /opt/strzalik/strzalik.ini."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"a-", "a-"},
      {"a/", "a/."},
      {"Zmiana 5", "Zmiana 5."},
      {"\xC5\xBC", "\xC5\xBC."},  // a UTF-8 letter: bytes above 127
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(ErrorBoxText(row.message), row.shown);
  }
}

// The arrows' names say which keys they send.
TEST(ArrowNamesOf, EachPairNamesItsTwoKeys) {
  struct Row {
    KeyPair pair;
    const char* left;
    const char* right;
  };
  const std::vector<Row> rows = {
      {KeyPair::LeftRight, "W lewo", "W prawo"},
      {KeyPair::UpDown, "W górę", "W dół"},
      {KeyPair::PageUpPageDown, "Page Up", "Page Down"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.left);
    const ArrowNames names = ArrowNamesOf(row.pair);
    EXPECT_EQ(names.left, row.left);
    EXPECT_EQ(names.right, row.right);
  }
}

}  // namespace
