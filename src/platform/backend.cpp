#include "platform/backend.h"

#include "platform/log.h"
#include "platform/x11/x11_platform.h"

std::unique_ptr<Platform> CreatePlatform(std::string* error) {
  // The windows live on X11 in every session (through Xwayland under a
  // Wayland compositor), so the X11 backend is always the base.
  std::unique_ptr<Platform> x11 = CreateX11Platform(error);
  if (!x11) {
    qCInfo(lcBackend) << "no X11 backend:" << (error ? error->c_str() : "");
    return nullptr;
  }
  qCInfo(lcBackend) << "backend: X11";
  return x11;
}
