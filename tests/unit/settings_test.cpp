/*
 * Checks how settings travel between an ini file, the store's Settings record and the pad's
 * position. Most tests write raw bytes to an ini file in a temporary folder, load them through the
 * store and compare the fields, then save and compare the bytes or read the keys back. The table
 * from SettingKeys drives the tests that must cover every key, so a key added there is checked by
 * them too. The last tests make writing fail or kill a saving process, to show that the settings
 * file changes as a whole or stays as it was.
 */
#include "core/settings.h"
#include "core/key_pair.h"
#include "platform/fake/pad_at.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/posix_file_store.h"
#include "support/filled_settings.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// The order of the members matters: exe and ini are built from folder, and store is built from ini
// and files. Destruction runs the other way, so the folder is deleted after everything that uses
// it is gone.
struct SettingsTest : ::testing::Test {
  TempFolder folder;
  std::string exe = folder / "strzalik";
  std::string ini = folder / "strzalik.ini";
  PadAt pad;

  PosixFileStore files;
  SettingsStore store{ini, files};
  // A reference into the store: assigning to Settings changes what the next SaveSettings writes,
  // and LoadSettings overwrites it.
  TSettings& Settings = store.Settings;
};

// Every value goes through the same rule, whether ReadInteger, ReadBool or
// the dialog's number check asks.
TEST_F(SettingsTest, NumbersFollowTheIntegerRule) {
  // An empty value means that the text is no usable number, so ParseInteger gives nullopt and the
  // readers fall back to the default they were passed.
  struct Row {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Decimal text must fit a signed 32-bit integer, while hexadecimal text is taken as a 32-bit
  // pattern: 0xFF00000C is 4278190092, less 4294967296 gives -16777204. A minus sign then negates
  // the result, so -$FFFFFFFF is 1 and -$80000000 wraps to INT_MIN. Leading zeros do not count
  // towards the width. Leading spaces are accepted, but a tab or a trailing space makes the value
  // unusable.
  const std::vector<Row> rows = {
      {"0", 0},
      {"1", 1},
      {"2", 2},
      {"-1", -1},
      {"+7", 7},
      {"-0", 0},
      {"500", 500},
      {"   500", 500},
      {"  -5", -5},
      {"0010", 10},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"00000000002147483647", INT_MAX},
      {"-16777204", -16777204},
      {"0x1F4", 500},
      {"0X1F4", 500},
      {"$1F4", 500},
      {"x1F4", 500},
      {"X1f4", 500},
      {"-$1F4", -500},
      {"+0x1f4", 500},
      {"$0", 0},
      {"0x00000000", 0},
      {"0xFF00000C", -16777204},
      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},
      {"$7FFFFFFF", INT_MAX},
      {"$80000000", INT_MIN},
      {"-$80000000", INT_MIN},
      {"$000000000FFFFFFFF", -1},
      // unusable
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"\t500", std::nullopt},
      {"500 ", std::nullopt},
      {"500ms", std::nullopt},
      {"500.0", std::nullopt},
      {"1.0", std::nullopt},
      {"true", std::nullopt},
      {"false", std::nullopt},
      {"- 5", std::nullopt},
      {"--5", std::nullopt},
      {"+-5", std::nullopt},
      {"-", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1e3", std::nullopt},
      {"FF", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"x", std::nullopt},
      {"0x1G", std::nullopt},
      {"0xx1", std::nullopt},
      {"0x-1", std::nullopt},
      {"$ 1", std::nullopt},
      {"0b1", std::nullopt},
      {"$100000000", std::nullopt},
      {"$0000000001FFFFFFFF", std::nullopt},
  };
  // Made before the ini file exists, so the reads below succeed only if the file is looked at
  // after construction.
  TIniFile file(ini, files);
  std::string text = "[MainForm]\n";
  // All rows share one file, as k0, k1 and so on. The reads ask for K0 and partly for "mainform",
  // which also checks that key and section names ignore case.
  for (std::size_t i = 0; i < rows.size(); ++i)
    text += "k" + std::to_string(i) + "=" + rows[i].text + "\n";
  WriteBytes(ini, text);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(testing::PrintToString(row.text));
    const std::string key = "K" + std::to_string(i);
    EXPECT_EQ(ParseInteger(row.text), row.value);
    // 12345 is the value of no row, so a default cannot pass for a number that was read.
    EXPECT_EQ(file.ReadInteger("mainform", key, 12345), row.value.value_or(12345));
    // Asking with both defaults tells a read value from a fallback: "-1" gives true both times,
    // "0" gives false both times, and "500ms" gives back whichever default was passed.
    EXPECT_EQ(file.ReadBool("MainForm", key, true), row.value ? *row.value != 0 : true);
    EXPECT_EQ(file.ReadBool("MainForm", key, false), row.value ? *row.value != 0 : false);
  }
}

// Only a period after the last slash starts an extension, so the one in /opt/app.d/ is left alone,
// and of several the last counts: pad.tar.gz becomes pad.tar.ini. A colon does not separate
// folders. With no file name at all, the result is just the new extension.
TEST_F(SettingsTest, ChangeFileExtCases) {
  struct Row {
    const char* path;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {"/opt/strzalik/strzalik", "/opt/strzalik/strzalik.ini"},
      {"/opt/strzalik/strzalik.exe", "/opt/strzalik/strzalik.ini"},
      {"/opt/app.d/strzalik", "/opt/app.d/strzalik.ini"},
      {"/opt/app/pad.tar.gz", "/opt/app/pad.tar.ini"},
      {"/opt/app/strzalik.", "/opt/app/strzalik.ini"},
      {"/opt/app/", "/opt/app/.ini"},
      {"/opt/a:b/strzalik", "/opt/a:b/strzalik.ini"},
      {"/opt/app/C:strzalik", "/opt/app/C:strzalik.ini"},
      {"strzalik", "strzalik.ini"},
      {"", ".ini"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(ChangeFileExt(row.path, ".ini"), row.expected);
  }
}

TEST_F(SettingsTest, WithoutAFileEveryFieldTakesItsReadDefault) {
  store.LoadSettings(pad);
  EXPECT_EQ(Settings, ReadDefaultSettings());
  EXPECT_EQ(Settings.Kolor, 7);
  EXPECT_EQ(pad.left, 160);
  EXPECT_EQ(pad.top, 160);
  EXPECT_EQ(store.SettingsFile.FileName(), ini);
  EXPECT_FALSE(fs::exists(ini)) << "loading must not create the file";

  // The two sets of defaults differ in Kolor alone: once that is set to 7, the records compare
  // equal.
  TSettings command = CommandDefaultSettings();
  EXPECT_EQ(command.Kolor, clAppWorkSpace);
  command.Kolor = 7;
  EXPECT_EQ(command, ReadDefaultSettings());
}

TEST_F(SettingsTest, UnusableValuesGiveTheirKeysDefaults) {
  // The lines fail in different ways: words, a fraction, nothing after the equals sign, a tab
  // before the digit, a prefix without digits, a decimal one above INT_MAX and a hexadecimal
  // number wider than 32 bits. Words such as true and no are not numbers, so they do not set a
  // boolean either.
  WriteBytes(ini,
             "[MainForm]\nx=left\ny=1.5\nPrzezroczystosc=\nZapPolozenie=false\nNaWierzchu=no\n"
             "AktywnoscKlawiszy=0\nAutomatycznaRepetycja=yes\nIleCzekac=1000ms\n"
             "SzybkoscPowtorzen=\t1\nZapamietywacUstawienia=on\nPokazNaPasku=true\n"
             "PytajCzyWychodzic= \nszerokosc=0x\nwysokosc=2147483648\nKolor=$1FFFFFFFF\n");
  store.LoadSettings(pad);
  TSettings expected = ReadDefaultSettings();
  expected.AktywnoscKlawiszy = false;  // the one usable line
  EXPECT_EQ(Settings, expected);
  EXPECT_EQ(pad.left, 160);
  EXPECT_EQ(pad.top, 160);
}

// Klawisze is read by the integer rule and kept as read; what it means is
// decided where the keys are sent: 1 and 2 their pairs, anything else
// Left/Right.
TEST_F(SettingsTest, KlawiszeKeepsWhatTheFileHolds) {
  struct Row {
    const char* line;  // nullptr: no such line
    std::int32_t read;
    KeyPair pair;
  };
  // A trailing space makes "2 " unusable, so it reads as the default 0 and not as 2. By contrast 3
  // is a good number without a pair, so it stays 3 in Settings.
  const std::vector<Row> rows = {
      {nullptr, 0, KeyPair::LeftRight},
      {"Klawisze=0", 0, KeyPair::LeftRight},
      {"Klawisze=1", 1, KeyPair::UpDown},
      {"Klawisze=2", 2, KeyPair::PageUpPageDown},
      {"klawisze=0x2", 2, KeyPair::PageUpPageDown},
      {"Klawisze=3", 3, KeyPair::LeftRight},
      {"Klawisze=-1", -1, KeyPair::LeftRight},
      {"Klawisze=Page Up", 0, KeyPair::LeftRight},
      {"Klawisze=2 ", 0, KeyPair::LeftRight},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line ? row.line : "(missing)");
    // Kolor=5 stands beside the tested line to show that a missing or unusable Klawisze does not
    // disturb its neighbours.
    WriteBytes(ini, std::string("[MainForm]\nKolor=5\n") + (row.line ? row.line : "") + "\n");
    store.LoadSettings(pad);
    EXPECT_EQ(Settings.Klawisze, row.read);
    EXPECT_EQ(KeyPairOf(Settings.Klawisze), row.pair);
    EXPECT_EQ(Settings.Kolor, 5);
    // A save writes back what was read; an unusable value becomes the default.
    store.SaveSettings(pad);
    // Reads the file itself and not the store's record. The "?" would come back if the save had
    // left the key out, which matters most in the first row, where Klawisze must be added.
    TIniFile file(ini, files);
    EXPECT_EQ(file.ReadString("MainForm", "Klawisze", "?"), std::to_string(row.read));
  }
  EXPECT_EQ(ReadDefaultSettings().Klawisze, 0);
  EXPECT_EQ(CommandDefaultSettings().Klawisze, 0);
}

// The value a chosen pair is saved as, which the file keeps across versions
// and which reads back as the same pair.
TEST(KlawiszeOf, EachPairHasItsValue) {
  struct Row {
    KeyPair pair;
    std::int32_t value;
  };
  const Row rows[] = {
      {KeyPair::LeftRight, 0},
      {KeyPair::UpDown, 1},
      {KeyPair::PageUpPageDown, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(KlawiszeOf(row.pair), row.value);
    // The round trip is sure only from pair to number and back. The other way loses information: 3
    // gives LeftRight, whose number is 0.
    EXPECT_EQ(KeyPairOf(KlawiszeOf(row.pair)), row.pair);
  }
}

// Each key of the table, alone in a file, reaches its own field (or the
// pad's place) and nothing else, and a save writes it back under its name.
TEST_F(SettingsTest, EachKeyReachesItsOwnFieldAndBack) {
  using Type = SettingKey::Type;
  for (const SettingKey& key : SettingKeys()) {
    SCOPED_TRACE(key.name);
    // The value must differ from the key's default, or a key that was ignored would pass. A
    // boolean is flipped and a number is raised by 17, so Kolor with its default 7 is written as
    // 24.
    const int value = key.type == Type::Boolean ? !key.readDefault : key.readDefault + 17;
    const std::string line = std::string(key.name) + "=" + std::to_string(value);
    WriteBytes(ini, "[MainForm]\n" + line + "\n");
    PadAt p;
    store.LoadSettings(p);
    TSettings expected = ReadDefaultSettings();
    // Start from the defaults, so that a key which wrongly moves the pad shows up in the
    // comparison below.
    int left = DefaultLeft, top = DefaultTop;
    switch (key.type) {
      case Type::Integer:
        // The table entry holds a pointer to a member of TSettings, and this sets the field it
        // points to in the expected record.
        expected.*key.integer = value;
        break;
      case Type::Boolean:
        expected.*key.boolean = value != 0;
        break;
      case Type::Left:
        left = value;
        break;
      case Type::Top:
        top = value;
        break;
    }
    EXPECT_EQ(Settings, expected);
    EXPECT_EQ(p.left, left);
    EXPECT_EQ(p.top, top);
    store.SaveSettings(p);
    // The newlines on both sides make this match a whole line, so neither a longer key name nor a
    // longer number can satisfy it.
    EXPECT_NE(ReadBytes(ini).find("\n" + line + "\n"), std::string::npos);
  }
}

// Holds negative, zero and unlisted numbers on purpose, since load and save must carry them
// through unchanged. ZapPolozenie has to stay true here, because a save writes the pad's position
// only then.
TSettings UnusualSettings() {
  TSettings s;
  s.Przezroczystosc = 300;
  s.ZapPolozenie = true;
  s.NaWierzchu = false;
  s.AktywnoscKlawiszy = false;
  s.AutomatycznaRepetycja = true;
  s.IleCzekac = -5;
  s.SzybkoscPowtorzen = 0;
  s.ZapamietywacUstawienia = false;
  s.PokazNaPasku = true;
  s.PytajCzyWychodzic = false;
  s.szerokosc = 300;
  s.wysokosc = 200;
  s.Kolor = clAppWorkSpace;
  s.Klawisze = 7;  // no pair of its own: kept as it is
  return s;
}

TEST_F(SettingsTest, SaveWritesSixteenKeysInOrderAndLoadReadsThemBack) {
  store.LoadSettings(pad);
  Settings = UnusualSettings();
  pad.left = -20;
  pad.top = 3000;
  store.SaveSettings(pad);
  // The exact text fixes the order of the keys and the form of the values: booleans as 1 or 0, and
  // colours as signed decimals, so clAppWorkSpace is written as -16777204.
  EXPECT_EQ(ReadBytes(ini),
            "[MainForm]\nPrzezroczystosc=300\nZapPolozenie=1\nx=-20\ny=3000\nNaWierzchu=0\n"
            "AktywnoscKlawiszy=0\nAutomatycznaRepetycja=1\nIleCzekac=-5\nSzybkoscPowtorzen=0\n"
            "ZapamietywacUstawienia=0\nPokazNaPasku=1\nPytajCzyWychodzic=0\nszerokosc=300\n"
            "wysokosc=200\nKolor=-16777204\nKlawisze=7\n");

  // Clears the record and takes a new pad, so that the values compared below can have come only
  // from the file.
  Settings = TSettings{};
  PadAt fresh;
  store.LoadSettings(fresh);
  EXPECT_EQ(Settings, UnusualSettings());
  EXPECT_EQ(fresh.left, -20);
  EXPECT_EQ(fresh.top, 3000);
}

TEST_F(SettingsTest, WithoutZapPolozenieTheOtherKeysAreWrittenAndOldPositionStays) {
  WriteBytes(ini, "[MainForm]\nx=11\ny=22\n");
  store.LoadSettings(pad);
  Settings = ReadDefaultSettings();
  Settings.ZapPolozenie = false;
  // Differs from the 11 and 22 in the file, so a position written by mistake would be seen after
  // the reload.
  pad.left = 500;
  pad.top = 600;
  store.SaveSettings(pad);
  store.SaveSettings(pad);  // a second save in the same run works like the first

  // Each key once: x and y as they were, every other one written.
  const std::string saved = ReadBytes(ini);
  // Searching again from one character past the first match finds a key that the second save added
  // instead of replacing.
  for (const SettingKey& key : SettingKeys()) {
    SCOPED_TRACE(key.name);
    const std::string line = "\n" + std::string(key.name) + "=";
    const std::size_t at = saved.find(line);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(saved.find(line, at + 1), std::string::npos);
  }
  // The loop above proves that each known key occurs once; counting the lines with an equals sign
  // proves that there are no others.
  std::istringstream lines(saved);
  std::size_t keys = 0;
  for (std::string line; std::getline(lines, line);) keys += line.find('=') != std::string::npos;
  EXPECT_EQ(keys, SettingKeys().size());

  PadAt fresh;
  store.LoadSettings(fresh);
  // Loading still takes x and y although ZapPolozenie is off: the flag kept the save from writing
  // them, not the load from reading them.
  EXPECT_EQ(fresh.left, 11);
  EXPECT_EQ(fresh.top, 22);
  EXPECT_FALSE(Settings.ZapPolozenie);
}

TEST_F(SettingsTest, WindowsWrittenFileKeepsEverySetting) {
  // A byte order mark, a foreign section, a blank line, CRLF line ends and x and y ahead of the
  // other keys must all survive the load and the save.
  const std::string windows =
      "\xEF\xBB\xBF[Other]\r\nname=value\r\n\r\n[MainForm]\r\nx=33\r\ny=44\r\n"
      "Przezroczystosc=200\r\nZapPolozenie=1\r\nNaWierzchu=0\r\nAktywnoscKlawiszy=0\r\n"
      "AutomatycznaRepetycja=0\r\nIleCzekac=700\r\nSzybkoscPowtorzen=50\r\n"
      "ZapamietywacUstawienia=1\r\nPokazNaPasku=0\r\nPytajCzyWychodzic=0\r\nszerokosc=150\r\n"
      "wysokosc=60\r\nKolor=-16777204\r\n";
  WriteBytes(ini, windows);
  store.LoadSettings(pad);
  // Klawisze, which that file never has, reads as Left/Right.
  const TSettings expected{.Przezroczystosc = 200,
                           .ZapPolozenie = true,
                           .NaWierzchu = false,
                           .AktywnoscKlawiszy = false,
                           .AutomatycznaRepetycja = false,
                           .IleCzekac = 700,
                           .SzybkoscPowtorzen = 50,
                           .ZapamietywacUstawienia = true,
                           .PokazNaPasku = false,
                           .PytajCzyWychodzic = false,
                           .szerokosc = 150,
                           .wysokosc = 60,
                           .Kolor = clAppWorkSpace,
                           .Klawisze = 0};
  EXPECT_EQ(Settings, expected);
  EXPECT_EQ(pad.left, 33);
  EXPECT_EQ(pad.top, 44);

  // The same values: the file stays byte for byte, with the one new key
  // added at the end of its section in the file's own line ends.
  store.SaveSettings(pad);
  // [MainForm] is the last section here, so the end of the section is also the end of the file and
  // the new key can simply be appended.
  EXPECT_EQ(ReadBytes(ini), windows + "Klawisze=0\r\n");
}

TEST_F(SettingsTest, FailedSaveLeavesTheFileAndTheNextSaveWorks) {
  const std::string original = "[MainForm]\nPrzezroczystosc=100\n";
  WriteBytes(ini, original);
  store.LoadSettings(pad);
  Settings = UnusualSettings();
  {
    // The section line alone takes 11 bytes and the first key passes 16, so the write breaks off
    // partway. The limit lasts until the closing brace; the save further down needs it lifted.
    FileSizeLimit limit(16);
    try {
      store.SaveSettings(pad);
      ADD_FAILURE() << "no error";
    } catch (const IniWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini);
    }
  }
  // The original is 31 bytes long, above the limit, so it could not have been truncated and
  // written again in place: the failed save never touched it.
  EXPECT_EQ(ReadBytes(ini), original);
  // The unsaved values stay in memory, so the caller can try again without setting them anew.
  EXPECT_EQ(Settings, UnusualSettings());

  store.SaveSettings(pad);
  PadAt fresh;
  store.LoadSettings(fresh);
  EXPECT_EQ(Settings, UnusualSettings());
}

// A directory in the file's place reads like a missing file and gives the defaults, but saving
// over it is an error.
TEST_F(SettingsTest, DirectoryAtTheSettingsPath) {
  fs::create_directory(ini);
  store.LoadSettings(pad);
  EXPECT_EQ(Settings, ReadDefaultSettings());
  try {
    store.SaveSettings(pad);
    ADD_FAILURE() << "no error";
  } catch (const IniWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini);
  }
  EXPECT_TRUE(fs::is_directory(ini));
  // Removes a directory only if it is empty, so this would also throw if the failed save had left
  // something inside.
  fs::remove(ini);
  store.SaveSettings(pad);
  store.LoadSettings(pad);
  EXPECT_EQ(Settings, ReadDefaultSettings());
}

// A process that saves in a loop is killed at random moments. Each save
// writes its iteration number into every key, so the file must always hold
// every key of one whole save. A kill can leave one temporary file; the next
// writer removes it.
TEST_F(SettingsTest, KilledWriterNeverLeavesATornFile) {
  // Booleans can hold only 0 or 1, so they carry the iteration's parity.
  auto saveIteration = [this](int n, PadAt& p) {
    // One number marks the whole save: iteration 5 writes 5 into the numbers and the position, and
    // 1 into the booleans.
    Settings = FilledSettings(n, n % 2);
    p.left = p.top = n;
    store.SaveSettings(p);
  };
  store.LoadSettings(pad);
  // Kill moments spread over about two saves, however fast the disk is.
  const auto start = std::chrono::steady_clock::now();
  // This save has to finish before the first fork: it gives the children a complete file to start
  // from and supplies the time that the kill window is based on.
  saveIteration(0, pad);
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  // If one save takes 300 microseconds, the window is 800. The extra 200 keep it open even when a
  // save takes almost no time.
  const auto killWindow = static_cast<useconds_t>(2 * oneSave.count() + 200);

  std::mt19937 random(12345);
  const int kills = 150;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    // The child works on its own copy of the store, so the parent's Settings stay as they are and
    // the two share nothing but the folder.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never leave this block: returning would run the fixture's destructors and
    // delete the folder under the parent. _exit skips them, and is reached only if loading or
    // saving throws.
    if (child == 0) {
      try {
        PadAt p;
        // Picks up the number where the last child got to: if the file is full of 41, this one
        // begins with 42.
        store.LoadSettings(p);
        // Any number in the file is that of the last complete save.
        for (int n = Settings.Klawisze + 1;; ++n) saveIteration(n, p);
      } catch (...) {
      }
      ::_exit(1);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, killWindow)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    // waitpid has returned by now, so the writer is gone and the file cannot change while it is
    // read.
    TIniFile file(ini, files);
    // One key supplies the iteration that the others must match. INT_MIN stands for a missing or
    // unusable value, which no save here writes.
    const int n = file.ReadInteger("MainForm", "Przezroczystosc", INT_MIN);
    ASSERT_NE(n, INT_MIN);
    for (const SettingKey& key : SettingKeys()) {
      SCOPED_TRACE(key.name);
      const int value = file.ReadInteger("MainForm", key.name, INT_MIN);
      // ZapPolozenie is the exception to the parity: it stays 1 so that each save writes x and y
      // as well. For n = 6 the other booleans must be 0 and all the numbers 6.
      const int expectNow = key.boolean == &TSettings::ZapPolozenie ? 1
                            : key.type == SettingKey::Type::Boolean ? n % 2
                                                                    : n;
      ASSERT_EQ(value, expectNow) << "a save is all of its keys or none";
    }
    int temps = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      temps += entry.path().filename().string().starts_with(".strzalik.ini.");
    ASSERT_LE(temps, 1);
  }

  // The last child may have left its temporary file behind, so one undisturbed save comes before
  // the folder is listed; without it the exact comparison could fail by chance.
  saveIteration(0, pad);
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"strzalik.ini"});
}

}  // namespace
