#pragma once
// The backend of a Wayland session. The program's windows live on Xwayland,
// so the X11 backend it wraps keeps serving them: every call it does not
// answer itself goes on to that backend (ForwardingPlatform), the pad's role
// included. On Xwayland that role sees what the X server sees: an Xwayland
// program's full-screen window is the active one there, and the pad leaves
// the window manager over it as on X11; a native program's is not (the X
// server names no active window then), so over native full screen the pad
// keeps the role of an ordinary window held above. The keys and, on wlroots
// compositors, the foreground go through the program's own Wayland
// connection.
//
// Contracts of the calls it answers itself:
// - InjectKey: with a virtual keyboard, when the compositor reports one of
//   the program's own windows activated (wlroots compositors activate the
//   pad on a click, whatever its WM_HINTS), first hands the foreground back
//   to the other program's window activated last; then, while a hand-back is
//   pending, waits for the compositor to report that window activated
//   (bounded; when the bound runs out it is logged and no key is sent, as it
//   would land in the pad); then a press and a release through the session's
//   protocol, delivered when the call returns. Falls back to XTest once the
//   Wayland connection is lost.
// - GetForegroundWindow: with the toplevel list, the handle of the toplevel
//   the compositor reports activated, or the X id of the program's own window
//   when it is one of them (the pad knows itself by its X id); with none
//   activated, the X server's active window.
// - SetForegroundWindow: with the toplevel list, an activate request for
//   the other program's toplevel the compositor activated last, whichever
//   window is named (the pad's own moves may have missed it), or for the
//   toplevel named while the compositor has activated none other. Without
//   the list, or once the connection is lost, X windows go through the X11
//   backend unless the X server has that window active already, and
//   toplevel handles are dropped.
// - Injection: AllPrograms while a protocol sends the keys; otherwise the
//   X11 backend's answer, and on KWin the reason that says installing the
//   program grants the keys.
//
// With the remote-desktop portal offered (OfferPortal: no protocol of the
// compositor's own sends keys), the first call once the application object
// exists asks the portal for a keyboard session (portal_keys.h), and:
// - InjectKey: through the portal's session while it runs, else the X11
//   backend's XTest (the dialog may be open for long meanwhile).
// - Injection: AllPrograms while the session runs; X11ProgramsOnly with the
//   reason PortalAsking, PortalRefused, PortalFailed (detail: the error) or
//   PortalClosed otherwise, once the portal has shown it offers a keyboard.
// - SetInjectionChanged: told at each change of the route (and passed on).
// - AskForKeys: asks the portal again after a refusal, failure or end.
// The session is closed when the application ends.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forwarding_platform.h"
#include "platform/wayland/choice.h"

class PortalKeys;
class QSocketNotifier;
class RestoreTokenFile;
class WaylandSession;

class WaylandPlatform : public ForwardingPlatform {
 public:
  // How long a key waits for the target window's activation.
  static constexpr std::chrono::milliseconds kHandBackBound{250};

  // x11 is the backend of the program's windows on Xwayland. session may be
  // null (no protocol of use: x11 answers alone, with a better reason on KWin).
  WaylandPlatform(std::unique_ptr<Platform> x11, std::unique_ptr<WaylandSession> session,
                  WaylandChoice choice);
  ~WaylandPlatform() override;

  WindowHandle GetForegroundWindow() override;
  void SetForegroundWindow(WindowHandle window) override;
  bool InjectKey(VirtualKey key) override;
  InjectionStatus Injection() override;
  // False: held on top the pad lies outside the compositor's window
  // management, where nobody minimizes it, and handed back to be minimized
  // it is not reliably: sway has no minimized state, KWin minimizes no
  // window that takes no focus, and mutter takes the pad on as a normal
  // window and hides it only a moment later (1 of 3 tries stayed hidden).
  bool PadCanMinimize() override;
  // Forwarded, once the compositor's events are read from the loop.
  void PadWindowShown(WindowHandle pad, bool stayOnTop) override;

  // The keys' route through the desktop's remote-desktop portal, where the
  // compositor offers none of its own; tokens keeps its permission between
  // runs (may be null).
  void OfferPortal(std::unique_ptr<RestoreTokenFile> tokens);
  void SetInjectionChanged(std::function<void()> changed) override;
  bool AskForKeys() override;

 private:
  void WatchConnection();
  bool HasToplevels() const;
  // The foreground as the compositor has it now.
  WindowHandle Observe();
  // The program's visible windows (see NamesOwnWindow).
  std::vector<OwnWindow> OwnWindows() const;
  bool IsOwnToplevel(WindowHandle toplevel, const std::vector<OwnWindow>& own) const;
  // The toplevel activated last that is not the program's own, 0 for none.
  WindowHandle LastOtherToplevel(const std::vector<OwnWindow>& own) const;
  bool SessionUsable();

  std::unique_ptr<WaylandSession> session_;
  WaylandChoice choice_;
  std::unique_ptr<HandBack> handBack_;
  std::unique_ptr<QSocketNotifier> notifier_;

  // The portal's route.
  void BeginPortal();
  bool PortalRunning() const;
  std::unique_ptr<RestoreTokenFile> portalTokens_;
  std::unique_ptr<PortalKeys> portal_;
  std::function<void()> injectionChanged_;
};
