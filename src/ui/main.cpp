// Entry point: answers --help and --version without a display; any other
// argument is ignored. The environment is read here only, for where the
// settings file lives (see core/settings_location.h).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings_location.h"
#include "platform/x11/x11_platform.h"
#include "ui/app.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The running executable, read before any display is opened.
std::string OwnExecutablePath() {
  std::vector<char> buffer(256);
  while (true) {
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string SettingsFileOf(const std::string& exePath) {
  return SettingsLocation(exePath, STRZALIK_INSTALLED_EXE,
                          SettingsEnvironment{Env("XDG_CONFIG_HOME"), Env("HOME")});
}

void PrintHelp(const std::string& exePath) {
  std::printf(
      "Usage: strzalik [--help | --version]\n"
      "\n"
      "A floating pad with two arrow buttons: releasing one sends the Left or Right\n"
      "arrow key to the window you were working in. Needs an X11 display.\n"
      "\n"
      "  --help     print this help and exit\n"
      "  --version  print the program name and version and exit\n"
      "\n"
      "Settings file: %s\n",
      SettingsFileOf(exePath).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("strzalik %s\n", STRZALIK_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      PrintHelp(OwnExecutablePath());
      return 0;
    }
  }

  std::string error;
  std::unique_ptr<Platform> platform = CreateX11Platform(&error);
  if (!platform) {
    // Said in one line instead of the toolkit's abort.
    std::fprintf(stderr, "strzalik: %s\n", error.c_str());
    return 1;
  }
  // The program works on X11 only, and its pad and about box keep their
  // pixel sizes on every display.
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  Application app(qtArgc, qtArgv);
  return RunProgram(app, *platform);
}
