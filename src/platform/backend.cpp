#include "platform/backend.h"

#include "core/restore_token.h"
#include "platform/log.h"
#include "platform/wayland/wayland_platform.h"
#include "platform/wayland/wayland_session.h"
#include "platform/x11/x11_platform.h"

namespace {

const char* Name(WaylandKeys keys) {
  switch (keys) {
    case WaylandKeys::VirtualKeyboard:
      return "zwp_virtual_keyboard_v1";
    case WaylandKeys::FakeInput:
      return "org_kde_kwin_fake_input";
    case WaylandKeys::None:
      break;
  }
  return "none";
}

}  // namespace

std::unique_ptr<Platform> CreatePlatform(std::string* error, const BackendState& state) {
  // The windows live on X11 in every session (through Xwayland under a
  // Wayland compositor), so the X11 backend is always the base; the keys go
  // through the compositor where it offers a way to reach every program.
  std::unique_ptr<X11Platform> x11 = CreateX11Platform(error);
  if (!x11) {
    qCInfo(lcBackend) << "no X11 backend:" << (error ? error->c_str() : "");
    return nullptr;
  }
  std::string why;
  std::unique_ptr<WaylandSession> session = WaylandSession::Connect(&why);
  if (!session) {
    qCInfo(lcBackend) << "backend: X11 (" << why.c_str() << ")";
    return x11;
  }
  const WaylandChoice choice = ChooseWaylandKeys(session->Globals());
  if (choice.keys != WaylandKeys::None && !session->Start(choice.keys, &why)) {
    qCInfo(lcBackend) << "Wayland keys through" << Name(choice.keys) << "failed:" << why.c_str();
    session.reset();
  }
  if (!session || choice.keys == WaylandKeys::None) {
    qCInfo(lcBackend) << "backend: X11"
                      << (choice.kwin ? "(KWin has not granted fake input)"
                                      : "(the compositor offers no way to send keys)")
                      << "until the desktop's portal grants a keyboard";
    auto platform = std::make_unique<WaylandPlatform>(std::move(x11), nullptr, choice);
    // The desktop's portal may still offer a way (GNOME's does).
    platform->OfferPortal(
        state.files ? std::make_unique<RestoreTokenFile>(*state.files, state.restoreTokenPath)
                    : nullptr);
    return platform;
  }
  qCInfo(lcBackend) << "backend: Wayland, keys through" << Name(choice.keys);
  return std::make_unique<WaylandPlatform>(std::move(x11), std::move(session), choice);
}
