#pragma once
// The program's own Wayland connection, beside the toolkit's X connection:
// the compositor's globals, and the protocols the backend sends keys and
// hands the foreground back with.
//
// Toplevel windows the compositor lists get handles of their own, tagged
// with kWaylandHandleTag so that they never equal an X window id.

#include <memory>
#include <string>
#include <vector>

#include "core/window.h"
#include "platform/wayland/choice.h"

constexpr WindowHandle kWaylandHandleTag = WindowHandle{1} << 62;

class WaylandSession : public ActivationPort {
 public:
  // Connects to the compositor named by WAYLAND_DISPLAY and reads its
  // globals. nullptr and a line in *error when there is none.
  static std::unique_ptr<WaylandSession> Connect(std::string* error);
  ~WaylandSession() override;
  WaylandSession(const WaylandSession&) = delete;
  WaylandSession& operator=(const WaylandSession&) = delete;

  const std::vector<WaylandGlobal>& Globals() const;

  // Sets up the protocol chosen: the one virtual keyboard of the whole run
  // with its keymap, and the list of toplevels; or fake input, authenticated
  // once. False and a line in *error when the compositor refused.
  bool Start(WaylandKeys keys, std::string* error);

  // One press and release of the key, delivered to the compositor when the
  // call returns. False when the connection is lost, or for a key with no
  // codes in the backend's table.
  bool SendKey(VirtualKey key);

  // The connection's file descriptor, readable when events wait.
  int Fd() const;
  // Handles the events that have arrived, without waiting.
  void DispatchPending();
  // Waits until the compositor has handled every request so far and its
  // events are handled.
  bool Roundtrip();
  bool IsLost() const;

  // The toplevels in the order they were last activated, the latest first.
  const std::vector<WindowHandle>& ActivationOrder() const;
  // The toplevel's title, empty when it has none or is unknown.
  std::string Title(WindowHandle window) const;

  bool Activate(WindowHandle window) override;
  bool Settled() override;
  WindowHandle Activated() override;
  bool Dispatch(Clock::time_point deadline) override;
  Clock::time_point Now() override { return Clock::now(); }

  struct State;

 private:
  WaylandSession();
  std::unique_ptr<State> state_;
};
