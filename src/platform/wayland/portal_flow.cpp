#include "platform/wayland/portal_flow.h"

#include <utility>

bool UsePortal(const WaylandChoice& choice, const PortalOffer& offer) {
  return choice.keys == WaylandKeys::None && offer.version >= 1 &&
         (offer.deviceTypes & kPortalKeyboard) != 0;
}

std::string PortalRequestPath(const std::string& uniqueName, const std::string& token) {
  std::string sender = uniqueName.rfind(':', 0) == 0 ? uniqueName.substr(1) : uniqueName;
  for (char& c : sender)
    if (c == '.') c = '_';
  return "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
}

PortalFlow::PortalFlow(PortalOffer offer, std::string storedToken)
    : offer_(offer), token_(std::move(storedToken)) {}

DeviceSelection PortalFlow::Selection() const {
  DeviceSelection selection;
  if (offer_.version >= 2) {
    selection.persist = true;
    selection.persistMode = kPersistUntilRevoked;
    selection.restoreToken = token_;
  }
  return selection;
}

void PortalFlow::Sent() {
  awaited_ = next_;
  next_ = PortalStep::None;
}

void PortalFlow::End(PortalState state, std::string detail) {
  state_ = state;
  detail_ = std::move(detail);
  next_ = awaited_ = PortalStep::None;
}

namespace {

// A code other than 0 ends the attempt: 1 is the user's no.
PortalState Refusal(std::uint32_t code) {
  return code == 1 ? PortalState::Refused : PortalState::Failed;
}

std::string CodeDetail(std::uint32_t code) {
  return code == 1 ? std::string() : "odpowiedz " + std::to_string(code);
}

}  // namespace

void PortalFlow::SessionCreated(std::uint32_t code, const std::string& sessionHandle) {
  if (awaited_ != PortalStep::CreateSession) return;
  if (code != 0) return End(Refusal(code), CodeDetail(code));
  if (sessionHandle.empty()) return End(PortalState::Failed, "brak sesji");
  session_ = sessionHandle;
  awaited_ = PortalStep::None;
  next_ = PortalStep::SelectDevices;
}

void PortalFlow::DevicesSelected(std::uint32_t code) {
  if (awaited_ != PortalStep::SelectDevices) return;
  if (code != 0) return End(Refusal(code), CodeDetail(code));
  awaited_ = PortalStep::None;
  next_ = PortalStep::Start;
}

void PortalFlow::Started(std::uint32_t code, std::uint32_t devices,
                         const std::string& restoreToken) {
  if (awaited_ != PortalStep::Start) return;
  if (offer_.version >= 2) {
    // The token sent was spent either way; a new one comes with a grant.
    const std::string next = code == 0 ? restoreToken : std::string();
    tokenChanged_ = next != token_;
    token_ = next;
  }
  if (code != 0) return End(Refusal(code), CodeDetail(code));
  if ((devices & kPortalKeyboard) == 0) return End(PortalState::Failed, "bez klawiatury");
  state_ = PortalState::Running;
  next_ = awaited_ = PortalStep::None;
}

void PortalFlow::CallFailed(const std::string& error) {
  if (state_ == PortalState::Asking || state_ == PortalState::Running)
    End(PortalState::Failed, error);
}

void PortalFlow::Closed() {
  if (state_ == PortalState::Running || state_ == PortalState::Asking) End(PortalState::Closed);
}

bool PortalFlow::AskAgain() {
  if (state_ != PortalState::Refused && state_ != PortalState::Failed &&
      state_ != PortalState::Closed)
    return false;
  state_ = PortalState::Asking;
  detail_.clear();
  session_.clear();
  tokenChanged_ = false;
  next_ = PortalStep::CreateSession;
  awaited_ = PortalStep::None;
  return true;
}
