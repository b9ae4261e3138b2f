#pragma once
// The key route through the desktop's remote-desktop portal on the session
// bus: a keyboard-only session asked for once the event loop runs, each key
// a press and a release of its keysym (NotifyKeyboardKeysym). Every call is
// asynchronous: the desktop's dialog may stay open for long, and the event
// loop goes on meanwhile. The decisions are PortalFlow's (portal_flow.h);
// this class carries them over D-Bus.

#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/wayland/portal_flow.h"

class QDBusMessage;
class QDBusPendingCallWatcher;
class RestoreTokenFile;

class PortalKeys : public QObject {
  Q_OBJECT

 public:
  // tokens may be null (no token is kept); changed is called, from the
  // event loop, at each change of State; elsewhere sends a key the portal
  // was given but could not send, once the route has stopped running.
  PortalKeys(RestoreTokenFile* tokens, std::function<void()> changed,
             std::function<void(VirtualKey)> elsewhere = {});
  ~PortalKeys() override;

  // Reads what the portal offers and, when UsePortal says so, asks for the
  // session. Once; needs the application object.
  void Begin(const WaylandChoice& choice);
  PortalState State() const;
  const std::string& Detail() const;
  // Asks again after a refusal, a failure or an end; false otherwise.
  bool AskAgain();
  // One press and release, queued: each goes on the bus once the portal has
  // answered the one before, since the portal may handle calls that wait
  // side by side out of their order, and a release handled before its press
  // leaves the compositor with the key held (mutter then ignores the next
  // press of it). A key whose press has not gone out when the route stops
  // goes elsewhere instead. False unless Running.
  bool SendKey(VirtualKey key);
  // Closes the session (or withdraws the open request, whose dialog would
  // otherwise outlive the program). Called at the application's end.
  void Close();

 private slots:
  void OnResponse(const QDBusMessage& message);
  void OnClosed(const QDBusMessage& message);

 private:
  void Offered(const PortalOffer& offer);
  // Makes the request the flow names, if any.
  void Advance();
  void Call(const QString& method, const QList<QVariant>& arguments);
  void Failed(const std::string& error);
  // Sends the first queued key event, unless one is on its way; once the
  // route has stopped, hands the keys not yet pressed elsewhere.
  void SendNext();
  void StopListening();
  void CloseSession(bool wait);
  // Withdraws the open request and closes the session, waiting for the
  // portal only at the end, when no event loop would send the calls later.
  void Abandon(bool wait);
  void KeepToken();
  void Changed();

  RestoreTokenFile* tokens_;
  std::function<void()> changed_;
  std::function<void(VirtualKey)> elsewhere_;
  std::unique_ptr<PortalFlow> flow_;
  bool begun_ = false;
  bool probing_ = false;
  PortalStep awaiting_ = PortalStep::None;
  unsigned requests_ = 0;
  QString request_;  // the request whose answer is awaited
  QString session_;  // the session whose Closed is watched
  struct QueuedKey {
    VirtualKey key;
    bool pressSent;  // its press has gone out: its release is next
  };
  std::deque<QueuedKey> keys_;
  bool keyEventSent_ = false;  // one is on its way, unanswered
};
