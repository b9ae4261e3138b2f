// Entry point: answers --help and --version without a display; any other
// argument is ignored. It chooses every implementation the program runs on
// (the window-system backend, the operating-system services, the settings
// file's storage, the timers) and hands them to RunProgram. The environment
// is read here only, for where the settings file lives (see
// core/settings_location.h).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/settings_location.h"
#include "platform/backend.h"
#include "platform/posix/posix_file_store.h"
#include "platform/posix/posix_os.h"
#include "platform/posix/signal_watch.h"
#include "platform/posix/timerfd_service.h"
#include "ui/app.h"
#include "ui/scale.h"

namespace {

// Said in one line instead of the toolkit's abort.
int Fail(const std::string& error) {
  std::fprintf(stderr, "strzalik: %s\n", error.c_str());
  return 1;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Where the settings file is. The user's configuration folder of an
// installed copy may not exist yet: a save then creates it.
struct SettingsFileLocation {
  std::string path;
  bool createFolders = false;
};

SettingsEnvironment Environment() {
  return {Env("XDG_CONFIG_HOME"), Env("HOME"), Env("XDG_STATE_HOME")};
}

SettingsFileLocation SettingsFileOf(const std::string& exePath) {
  return {SettingsLocation(exePath, STRZALIK_INSTALLED_EXE, Environment()),
          IsInstalledCopy(exePath, STRZALIK_INSTALLED_EXE)};
}

void PrintHelp(const std::string& settingsPath) {
  std::printf(
      "Usage: strzalik [--help | --version]\n"
      "\n"
      "A floating pad with two arrow buttons: releasing one sends an arrow key (Left\n"
      "or Right, or the pair the settings choose: Up/Down, Page Up/Page Down) to the\n"
      "window you were working in. Needs an X11 display (Xwayland in a Wayland\n"
      "session).\n"
      "\n"
      "  --help     print this help and exit\n"
      "  --version  print the program name and version and exit\n"
      "\n"
      "Settings file: %s\n",
      settingsPath.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("strzalik %s\n", STRZALIK_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      help = true;
      break;
    }
  }

  std::string error;
  std::unique_ptr<OsServices> os = CreatePosixOs(&error);
  if (!os) return Fail(error);
  if (help) {
    PrintHelp(SettingsFileOf(os->ExecutablePath()).path);
    return 0;
  }
  // Caught from here on: a log-out at start still ends the program cleanly.
  std::unique_ptr<SignalWatch> ends = CreateSignalWatch(&error);
  if (!ends) return Fail(error);
  // The desktop portal's permission is kept beside the settings, or in the
  // user's state folder for an installed copy (made when first needed), in
  // a file only the user may read.
  const std::string exePath = os->ExecutablePath();
  PosixFileStore stateFiles(IsInstalledCopy(exePath, STRZALIK_INSTALLED_EXE),
                            PosixFileStore::Access::OwnerOnly);
  std::unique_ptr<Platform> platform = CreatePlatform(
      &error, {&stateFiles, RestoreTokenLocation(exePath, STRZALIK_INSTALLED_EXE, Environment())});
  if (!platform) return Fail(error);
  // The windows live on X11 (Xwayland in a Wayland session), all at the
  // desktop's one scale (ui/scale.h).
  qputenv("QT_QPA_PLATFORM", "xcb");
  UseDesktopScale();
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  Application app(qtArgc, qtArgv);
  const SettingsFileLocation settings = SettingsFileOf(os->ExecutablePath());
  PosixFileStore files(settings.createFolders);
  TimerFdService timers;
  return RunProgram(app, {*platform, *os, files, timers, *ends}, settings.path);
}
