#include "core/settings_location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kInstalled = "/usr/local/bin/strzalik";

// The layout follows from the executable's path alone: only the copy at the
// build's install path is the installed one.
TEST(SettingsLocation, InstalledOnlyAtTheBuildsInstallPath) {
  struct Row {
    std::string exe, installed;
    bool isInstalled;
  };
  const std::vector<Row> rows = {
      {kInstalled, kInstalled, true},
      {"/usr/local//bin/./strzalik", kInstalled, true},
      {kInstalled, "/usr/local/share/../bin/strzalik", true},
      {"/usr/bin/strzalik", kInstalled, false},             // another prefix's path
      {"/usr/local/bin/strzalik-copy", kInstalled, false},  // renamed beside it
      {"/media/usb/usr/local/bin/strzalik", kInstalled, false},
      {"/home/u/strzalik/build/strzalik", kInstalled, false},
      {kInstalled, "", false},  // a build that names no install path
      {"", kInstalled, false},  // the executable's path could not be read
  };
  for (const Row& row : rows)
    EXPECT_EQ(IsInstalledCopy(row.exe, row.installed), row.isInstalled)
        << row.exe << " vs " << row.installed;
}

TEST(SettingsLocation, PortableCopyKeepsItsSettingsBesideItself) {
  const SettingsEnvironment env{"/home/u/.cfg", "/home/u"};
  EXPECT_EQ(SettingsLocation("/media/usb/strzalik", kInstalled, env), "/media/usb/strzalik.ini");
  EXPECT_EQ(SettingsLocation("/opt/x.y/Strzalik.exe", kInstalled, env), "/opt/x.y/Strzalik.ini");
}

// XDG_CONFIG_HOME counts only when absolute; otherwise ~/.config.
TEST(SettingsLocation, InstalledCopyUsesTheUsersConfigurationFolder) {
  struct Row {
    std::string xdg, home, path;
  };
  const std::vector<Row> rows = {
      {"", "/home/u", "/home/u/.config/strzalik/strzalik.ini"},       // unset or empty
      {"cfg", "/home/u", "/home/u/.config/strzalik/strzalik.ini"},    // relative
      {"./cfg", "/home/u", "/home/u/.config/strzalik/strzalik.ini"},  // relative
      {"/tmp/cfg", "/home/u", "/tmp/cfg/strzalik/strzalik.ini"},      // absolute
      {"/tmp/cfg/", "/home/u/", "/tmp/cfg/strzalik/strzalik.ini"},    // trailing slash
      {"", "/home/u/", "/home/u/.config/strzalik/strzalik.ini"},
      {"", "/", "/.config/strzalik/strzalik.ini"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(SettingsLocation(kInstalled, kInstalled, {row.xdg, row.home}), row.path)
        << "XDG_CONFIG_HOME=" << row.xdg << " HOME=" << row.home;
}

// State is not a setting: the restore token has a file of its own, in the
// state folder of an installed copy ($XDG_STATE_HOME only when absolute),
// beside the settings file of any other.
TEST(SettingsLocation, TheRestoreTokenLiesApartFromTheSettings) {
  struct Row {
    std::string exe, xdgState, home, path;
  };
  const std::vector<Row> rows = {
      {kInstalled, "", "/home/u", "/home/u/.local/state/strzalik/restore-token"},
      {kInstalled, "state", "/home/u", "/home/u/.local/state/strzalik/restore-token"},
      {kInstalled, "/var/st/", "/home/u", "/var/st/strzalik/restore-token"},
      {kInstalled, "", "/home/u/", "/home/u/.local/state/strzalik/restore-token"},
      {"/media/usb/strzalik", "/var/st", "/home/u", "/media/usb/strzalik.restore-token"},
      {"/opt/x.y/Strzalik.exe", "", "/home/u", "/opt/x.y/strzalik.restore-token"},
  };
  for (const Row& row : rows) {
    const SettingsEnvironment env{"/home/u/.cfg", row.home, row.xdgState};
    EXPECT_EQ(RestoreTokenLocation(row.exe, kInstalled, env), row.path)
        << row.exe << " XDG_STATE_HOME=" << row.xdgState;
    EXPECT_NE(RestoreTokenLocation(row.exe, kInstalled, env),
              SettingsLocation(row.exe, kInstalled, env));
  }
}

}  // namespace
