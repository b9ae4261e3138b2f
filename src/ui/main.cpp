// Entry point: takes no arguments and reads no setting from the environment;
// the settings file beside the executable is the whole configuration.

#include <cstdio>
#include <string>

#include "platform/x11/x11_platform.h"
#include "ui/app.h"

int main(int, char** argv) {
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
