#pragma once
// Where the settings file lives: beside the executable (the portable layout:
// the build tree, a copied folder) or, for a copy run from where the install
// put it, in the user's configuration folder, since the user cannot write
// beside an installed executable.

#include <string>

struct SettingsEnvironment {
  std::string xdgConfigHome;   // $XDG_CONFIG_HOME, empty when unset
  std::string home;            // $HOME, empty when unset
  std::string xdgStateHome{};  // $XDG_STATE_HOME, empty when unset
};

// True when exePath is installedExePath (both compared after lexical
// normalisation). An empty installedExePath matches nothing.
bool IsInstalledCopy(const std::string& exePath, const std::string& installedExePath);

// The settings path for the executable at exePath. installedExePath is
// <prefix>/bin/strzalik of the prefix the program was built for. An
// installed copy uses $XDG_CONFIG_HOME/strzalik/strzalik.ini, or
// $HOME/.config/strzalik/strzalik.ini when that variable is empty or not an
// absolute path; every other copy uses SettingsPath(exePath).
std::string SettingsLocation(const std::string& exePath, const std::string& installedExePath,
                             const SettingsEnvironment& env);

// Where the desktop portal's restore token is kept: state, not a setting, so
// a file of its own that the settings file never holds. An installed copy
// uses $XDG_STATE_HOME/strzalik/restore-token, or
// $HOME/.local/state/strzalik/restore-token when that variable is empty or
// not an absolute path; every other copy strzalik.restore-token beside its
// settings file.
std::string RestoreTokenLocation(const std::string& exePath, const std::string& installedExePath,
                                 const SettingsEnvironment& env);
