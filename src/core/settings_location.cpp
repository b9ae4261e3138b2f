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

}  // namespace

bool IsInstalledCopy(const std::string& exePath, const std::string& installedExePath) {
  if (exePath.empty() || installedExePath.empty()) return false;
  return Normal(exePath) == Normal(installedExePath);
}

std::string SettingsLocation(const std::string& exePath, const std::string& installedExePath,
                             const SettingsEnvironment& env) {
  if (!IsInstalledCopy(exePath, installedExePath)) return SettingsPath(exePath);
  // Relative values are to be ignored (XDG base directory rules).
  const std::string config = !env.xdgConfigHome.empty() && env.xdgConfigHome.front() == '/'
                                 ? WithoutTrailingSlash(env.xdgConfigHome)
                                 : WithoutTrailingSlash(env.home) + "/.config";
  return config + "/strzalik/strzalik.ini";
}
