#include "platform/wayland/wayland_platform.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include "core/restore_token.h"
#include "platform/log.h"
#include "platform/wayland/portal_keys.h"
#include "platform/wayland/wayland_session.h"

WaylandPlatform::WaylandPlatform(std::unique_ptr<Platform> x11,
                                 std::unique_ptr<WaylandSession> session, WaylandChoice choice)
    : ForwardingPlatform(std::move(x11)), session_(std::move(session)), choice_(choice) {
  if (!session_) choice_.keys = WaylandKeys::None;
  if (HasToplevels()) handBack_ = std::make_unique<HandBack>(*session_, kHandBackBound);
}

WaylandPlatform::~WaylandPlatform() = default;

void WaylandPlatform::WatchConnection() {
  if (notifier_ || !session_ || !QCoreApplication::instance()) return;
  // The compositor's events (toplevels activated, retitled, closed) are read
  // as they come: left unread they would fill the connection, and a
  // compositor drops a client it cannot write to. The backend is made before
  // the application object, so this waits for the first call after it.
  notifier_ = std::make_unique<QSocketNotifier>(session_->Fd(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    session_->DispatchPending();
    if (session_->IsLost()) notifier_->setEnabled(false);
  });
}

bool WaylandPlatform::HasToplevels() const {
  return choice_.keys == WaylandKeys::VirtualKeyboard;
}

bool WaylandPlatform::SessionUsable() {
  if (choice_.keys == WaylandKeys::None) return false;
  if (!session_->IsLost()) return true;
  qCInfo(lcWayland) << "the Wayland connection is lost; keys go through XTest from now on";
  choice_.keys = WaylandKeys::None;
  handBack_.reset();
  return false;
}

std::vector<OwnWindow> WaylandPlatform::OwnWindows() const {
  std::vector<OwnWindow> own;
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (window->handle() && window->isVisible())
      own.push_back({window->winId(), window->title().toStdString()});
  return own;
}

bool WaylandPlatform::IsOwnToplevel(WindowHandle toplevel,
                                    const std::vector<OwnWindow>& own) const {
  return toplevel != 0 && NamesOwnWindow(session_->Title(toplevel), own);
}

WindowHandle WaylandPlatform::Observe() {
  // Current as of this moment: the compositor activates a window before it
  // passes on the click that activated it.
  session_->Roundtrip();
  const WindowHandle toplevel = session_->Activated();
  return JoinForeground(toplevel, session_->Title(toplevel), Inner().GetForegroundWindow(),
                        OwnWindows());
}

WindowHandle WaylandPlatform::GetForegroundWindow() {
  WatchConnection();
  if (!HasToplevels() || !SessionUsable()) return Inner().GetForegroundWindow();
  return Observe();
}

WindowHandle WaylandPlatform::LastOtherToplevel(const std::vector<OwnWindow>& own) const {
  for (WindowHandle toplevel : session_->ActivationOrder())
    if (!IsOwnToplevel(toplevel, own)) return toplevel;
  return 0;
}

void WaylandPlatform::SetForegroundWindow(WindowHandle window) {
  WatchConnection();
  if (HasToplevels() && SessionUsable()) {
    // The compositor's own record names the window the user worked in last.
    // The pad's moves can miss it: where the focus follows the pointer, the
    // compositor activates the pad as the pointer enters it, before any move
    // over the pad could see the other window in the foreground.
    WindowHandle toplevel = LastOtherToplevel(OwnWindows());
    if (toplevel == 0 && (window & kWaylandHandleTag)) toplevel = window;
    if (toplevel != 0) {
      if (handBack_->Request(toplevel))
        qCDebug(lcWayland) << "hand-back to toplevel" << Qt::hex << toplevel;
      return;
    }
  }
  // A toplevel handle means nothing to the X server: once the connection is
  // lost there is nothing to hand the foreground to.
  if (window == 0 || (window & kWaylandHandleTag)) return;
  // Already the active one: the pad took no focus from it (it is outside
  // the manager, or refuses the focus, and these compositors honour that).
  // Asked again, mutter takes the keyboard from the window and gives it
  // back, and a key sent through the portal meanwhile is lost.
  if (window == Inner().GetForegroundWindow()) return;
  Inner().SetForegroundWindow(window);
}

bool WaylandPlatform::InjectKey(VirtualKey key) {
  WatchConnection();
  BeginPortal();
  if (PortalRunning()) return portal_->SendKey(key);
  if (!SessionUsable()) return Inner().InjectKey(key);
  if (handBack_) {
    if (!handBack_->Pending()) {
      session_->Roundtrip();
      const std::vector<OwnWindow> own = OwnWindows();
      const WindowHandle toplevel =
          IsOwnToplevel(session_->Activated(), own) ? LastOtherToplevel(own) : 0;
      if (toplevel != 0) {
        qCDebug(lcWayland) << "the pad is active; hand-back to toplevel" << Qt::hex << toplevel;
        handBack_->Request(toplevel);
      }
    }
    switch (handBack_->BeforeKey()) {
      case HandBack::Outcome::Ready:
        break;
      case HandBack::Outcome::TimedOut:
        qCInfo(lcWayland) << "the window did not become active within" << kHandBackBound.count()
                          << "ms; the key is not sent";
        return false;
      case HandBack::Outcome::Lost:
        SessionUsable();
        return Inner().InjectKey(key);
    }
  }
  if (session_->SendKey(key)) return true;
  SessionUsable();
  return false;
}

InjectionStatus WaylandPlatform::Injection() {
  WatchConnection();
  BeginPortal();
  if (SessionUsable() || PortalRunning())
    return {InjectionReach::AllPrograms, InjectionReason::NoReason, {}};
  InjectionStatus status = Inner().Injection();
  if (portal_ && status.reason == InjectionReason::Xwayland) {
    switch (portal_->State()) {
      case PortalState::Asking:
        status.reason = InjectionReason::PortalAsking;
        break;
      case PortalState::Refused:
        status.reason = InjectionReason::PortalRefused;
        break;
      case PortalState::Failed:
        status.reason = InjectionReason::PortalFailed;
        status.detail = portal_->Detail();
        break;
      case PortalState::Closed:
        status.reason = InjectionReason::PortalClosed;
        break;
      case PortalState::Off:
      case PortalState::Running:
        break;
    }
  }
  if (choice_.kwin && status.reason == InjectionReason::Xwayland)
    status.reason = InjectionReason::KwinNotGranted;
  return status;
}

bool WaylandPlatform::PadCanMinimize() {
  return false;
}

void WaylandPlatform::PadWindowShown(WindowHandle pad, bool stayOnTop) {
  WatchConnection();
  BeginPortal();
  ForwardingPlatform::PadWindowShown(pad, stayOnTop);
}

// The portal's route -------------------------------------------------------

void WaylandPlatform::OfferPortal(std::unique_ptr<RestoreTokenFile> tokens) {
  portalTokens_ = std::move(tokens);
  portal_ = std::make_unique<PortalKeys>(
      portalTokens_.get(),
      [this] {
        if (injectionChanged_) injectionChanged_();
      },
      // The keys the portal took but could not send when its session ended
      // go as any key does from then on.
      [this](VirtualKey key) { Inner().InjectKey(key); });
}

void WaylandPlatform::BeginPortal() {
  // Once the application object exists (it is made after the backend): the
  // bus needs it.
  if (portal_) portal_->Begin(choice_);
}

bool WaylandPlatform::PortalRunning() const {
  return portal_ && portal_->State() == PortalState::Running;
}

void WaylandPlatform::SetInjectionChanged(std::function<void()> changed) {
  injectionChanged_ = changed;
  BeginPortal();
  ForwardingPlatform::SetInjectionChanged(std::move(changed));
}

bool WaylandPlatform::AskForKeys() {
  if (!portal_) return ForwardingPlatform::AskForKeys();
  return portal_->AskAgain();
}
