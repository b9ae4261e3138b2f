#pragma once
// The decisions of the key route through the desktop's remote-desktop portal
// (org.freedesktop.portal.RemoteDesktop), apart from D-Bus so that they can
// be tested without a bus: whether to take the route, the order of the
// requests and the options they carry, what each answer leads to, and what
// becomes of the restore token.

#include <cstdint>
#include <string>

#include "core/window.h"
#include "platform/wayland/choice.h"

// What the portal's RemoteDesktop interface offers: its version property
// and AvailableDeviceTypes (a bit set; 1 is the keyboard).
struct PortalOffer {
  std::uint32_t version = 0;
  std::uint32_t deviceTypes = 0;
};

constexpr std::uint32_t kPortalKeyboard = 1;
// persist_mode: until the user revokes the permission.
constexpr std::uint32_t kPersistUntilRevoked = 2;

// The portal is the route where the compositor offers no protocol of its own
// (wlroots' virtual keyboard, KWin's fake input) and the portal lets a
// program send keyboard keys.
bool UsePortal(const WaylandChoice& choice, const PortalOffer& offer);

// The object path of the request a call makes with this handle_token: the
// portal builds it from the caller's unique name (":1.42" -> "1_42").
std::string PortalRequestPath(const std::string& uniqueName, const std::string& token);

// SelectDevices' options besides the handle_token.
struct DeviceSelection {
  std::uint32_t types = kPortalKeyboard;
  // Sent only to a version 2 portal or later: earlier ones know neither.
  bool persist = false;
  std::uint32_t persistMode = 0;
  std::string restoreToken;  // empty: none sent
};

// The state of the route, as the backend reports it.
enum class PortalState {
  Off,      // not taken (or not offered): XTest alone
  Asking,   // the requests are on their way; the desktop's dialog may be open
  Running,  // the session sends the keys
  Refused,  // the user said no (or closed the dialog)
  Failed,   // a request failed or the portal answered with an error
  Closed,   // the desktop ended the session
};

// The requests of one attempt, in their order.
enum class PortalStep { None, CreateSession, SelectDevices, Start };

// The attempt's course: each answer of the portal in, the next request out.
// A Response code is 0 for success, 1 when the user cancelled, 2 otherwise.
class PortalFlow {
 public:
  // The route taken: asks at once with the token kept from an earlier run
  // (used only by a version 2 portal or later).
  PortalFlow(PortalOffer offer, std::string storedToken);

  PortalState State() const { return state_; }
  // The request to make now; None while one is answered or once it ended.
  PortalStep Next() const { return next_; }
  // Why it failed, for the user (empty unless Failed).
  const std::string& Detail() const { return detail_; }

  DeviceSelection Selection() const;

  // The request that Next named went out (its answer is awaited).
  void Sent();
  // CreateSession answered; sessionHandle from its results.
  void SessionCreated(std::uint32_t code, const std::string& sessionHandle);
  void DevicesSelected(std::uint32_t code);
  // Start answered: the devices granted, the new restore token (empty when
  // none came).
  void Started(std::uint32_t code, std::uint32_t devices, const std::string& restoreToken);
  // A call failed on the bus (no portal, an error reply), with its error.
  void CallFailed(const std::string& error);
  // The desktop closed the session.
  void Closed();
  // The user asks again after a refusal, a failure or an end. False in any
  // other state (nothing changes).
  bool AskAgain();

  const std::string& SessionHandle() const { return session_; }
  // After Start's answer: the token to keep from now on, and whether the
  // kept one changes. A version 2 portal hands out a new token at each
  // start and forgets the one it was given, so a start without a new one
  // leaves nothing worth keeping.
  bool TokenChanged() const { return tokenChanged_; }
  const std::string& TokenToKeep() const { return token_; }

 private:
  void End(PortalState state, std::string detail = {});

  PortalOffer offer_;
  std::string token_;
  bool tokenChanged_ = false;
  PortalState state_ = PortalState::Asking;
  PortalStep next_ = PortalStep::CreateSession;
  PortalStep awaited_ = PortalStep::None;
  std::string session_;
  std::string detail_;
};
