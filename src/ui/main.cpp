// Entry point: takes no arguments and reads no setting from the environment;
// the settings file beside the executable is the whole configuration.

#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/posix/posix_os.h"
#include "ui/app.h"

namespace {

// Said in one line instead of the toolkit's abort.
int Fail(const std::string& error) {
  std::fprintf(stderr, "strzalik: %s\n", error.c_str());
  return 1;
}

}  // namespace

int main(int, char** argv) {
  std::string error;
  std::unique_ptr<OsServices> os = CreatePosixOs(&error);
  if (!os) return Fail(error);
  std::unique_ptr<Platform> platform = CreatePlatform(&error);
  if (!platform) return Fail(error);
  // The windows live on X11 (Xwayland in a Wayland session), and the pad and
  // the about box keep their pixel sizes on every display.
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  Application app(qtArgc, qtArgv);
  return RunProgram(app, *platform, *os);
}
