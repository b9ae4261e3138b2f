#include "core/settings_location.h"

#include <filesystem>

#include "core/settings.h"

namespace {

// "/usr//local/./bin/strzalik" and "/usr/local/bin/strzalik" name one file;
// a prefix given with a trailing slash or such a step must still match.
std::string Normal(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

std::string WithoutTrailingSlash(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// An XDG base folder: the variable's value, or the default under $HOME when
// it is empty or relative (relative values are to be ignored).
std::string BaseFolder(const std::string& value, const std::string& home,
                       const std::string& underHome) {
  if (!value.empty() && value.front() == '/') return WithoutTrailingSlash(value);
  return WithoutTrailingSlash(home) + underHome;
}

}  // namespace

bool IsInstalledCopy(const std::string& exePath, const std::string& installedExePath) {
  if (exePath.empty() || installedExePath.empty()) return false;
  return Normal(exePath) == Normal(installedExePath);
}

std::string SettingsLocation(const std::string& exePath, const std::string& installedExePath,
                             const SettingsEnvironment& env) {
  if (!IsInstalledCopy(exePath, installedExePath)) return SettingsPath(exePath);
  return BaseFolder(env.xdgConfigHome, env.home, "/.config") + "/strzalik/strzalik.ini";
}

std::string RestoreTokenLocation(const std::string& exePath, const std::string& installedExePath,
                                 const SettingsEnvironment& env) {
  if (IsInstalledCopy(exePath, installedExePath))
    return BaseFolder(env.xdgStateHome, env.home, "/.local/state") + "/strzalik/restore-token";
  return std::filesystem::path(SettingsPath(exePath)).replace_filename("strzalik.restore-token");
}
