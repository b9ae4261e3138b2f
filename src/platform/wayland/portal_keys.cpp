#include "platform/wayland/portal_keys.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <cstdio>

#include "core/key_pair.h"
#include "core/restore_token.h"
#include "platform/log.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
// What the portal offers comes at once from a running portal; one started
// on demand takes longer.
constexpr int kOfferTimeoutMs = 5000;
// At the end the event loop is gone: the closing calls wait, this long at most.
constexpr int kCloseTimeoutMs = 1000;

QDBusConnection Bus() {
  return QDBusConnection::sessionBus();
}

QVariantMap MapOf(const QVariant& value) {
  if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value);
  return value.toMap();
}

// A string or an object path (portals before 1.x sent the session's handle
// as an object path).
std::string TextOf(const QVariant& value) {
  if (value.userType() == qMetaTypeId<QDBusObjectPath>())
    return value.value<QDBusObjectPath>().path().toStdString();
  return value.toString().toStdString();
}

void Say(const std::string& line) {
  if (!line.empty()) std::fprintf(stderr, "strzalik: %s\n", line.c_str());
}

const char* Name(PortalState state) {
  switch (state) {
    case PortalState::Off:
      return "off";
    case PortalState::Asking:
      return "asking";
    case PortalState::Running:
      return "running";
    case PortalState::Refused:
      return "refused";
    case PortalState::Failed:
      return "failed";
    case PortalState::Closed:
      return "closed";
  }
  return "?";
}

}  // namespace

PortalKeys::PortalKeys(RestoreTokenFile* tokens, std::function<void()> changed,
                       std::function<void(VirtualKey)> elsewhere)
    : tokens_(tokens), changed_(std::move(changed)), elsewhere_(std::move(elsewhere)) {}

PortalKeys::~PortalKeys() = default;

PortalState PortalKeys::State() const {
  if (flow_) return flow_->State();
  return begun_ && probing_ ? PortalState::Asking : PortalState::Off;
}

const std::string& PortalKeys::Detail() const {
  static const std::string none;
  return flow_ ? flow_->Detail() : none;
}

void PortalKeys::Begin(const WaylandChoice& choice) {
  if (begun_ || !QCoreApplication::instance()) return;
  begun_ = true;
  probing_ = true;
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &PortalKeys::Close);
  QDBusMessage get = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
  get << kRemoteDesktop;
  auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(get, kOfferTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, choice](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            probing_ = false;
            QDBusPendingReply<QVariantMap> reply = *call;
            PortalOffer offer;
            if (reply.isError()) {
              qCInfo(lcWayland) << "no remote-desktop portal:" << reply.error().name();
            } else {
              const QVariantMap properties = reply.value();
              offer.version = properties.value(QStringLiteral("version")).toUInt();
              offer.deviceTypes = properties.value(QStringLiteral("AvailableDeviceTypes")).toUInt();
              qCInfo(lcWayland) << "remote-desktop portal: version" << offer.version
                                << "device types" << offer.deviceTypes;
            }
            if (!UsePortal(choice, offer)) {
              qCInfo(lcWayland) << "keys stay with XTest: no portal with a keyboard";
              Changed();
              return;
            }
            std::string token;
            if (tokens_ && offer.version >= 2) {
              token = tokens_->Load();
              Say(tokens_->Problem());
            }
            flow_ = std::make_unique<PortalFlow>(offer, token);
            qCInfo(lcWayland) << "asking the portal for a keyboard session"
                              << (token.empty() ? "" : "with the kept permission");
            Advance();
            Changed();
          });
}

void PortalKeys::Advance() {
  const QString token = QStringLiteral("strzalik%1").arg(++requests_);
  QVariantMap options{{QStringLiteral("handle_token"), token}};
  awaiting_ = flow_->Next();
  switch (flow_->Next()) {
    case PortalStep::None:
      return;
    case PortalStep::CreateSession:
      options.insert(QStringLiteral("session_handle_token"), token);
      Call(QStringLiteral("CreateSession"), {options});
      return;
    case PortalStep::SelectDevices: {
      const DeviceSelection selection = flow_->Selection();
      options.insert(QStringLiteral("types"), selection.types);
      if (selection.persist) options.insert(QStringLiteral("persist_mode"), selection.persistMode);
      if (!selection.restoreToken.empty())
        options.insert(QStringLiteral("restore_token"),
                       QString::fromStdString(selection.restoreToken));
      Call(QStringLiteral("SelectDevices"),
           {QVariant::fromValue(QDBusObjectPath(session_)), options});
      return;
    }
    case PortalStep::Start:
      Call(QStringLiteral("Start"),
           {QVariant::fromValue(QDBusObjectPath(session_)), QString(), options});
      return;
  }
}

void PortalKeys::Call(const QString& method, const QList<QVariant>& arguments) {
  const QString token = arguments.back().toMap().value(QStringLiteral("handle_token")).toString();
  // Listened to before the call, so that no answer can come first.
  request_ = QString::fromStdString(
      PortalRequestPath(Bus().baseService().toStdString(), token.toStdString()));
  Bus().connect(kService, request_, kRequest, QStringLiteral("Response"), this,
                SLOT(OnResponse(QDBusMessage)));
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kRemoteDesktop, method);
  message.setArguments(arguments);
  flow_->Sent();
  // No timeout: the answer is the Response signal, which may take the user's
  // time; the call itself returns at once.
  auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(message), this);
  const QString expected = request_;
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, expected](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            // An answer to an attempt given up since (asked again, the end) is stale.
            if (request_ != expected) return;
            QDBusPendingReply<QDBusObjectPath> reply = *call;
            if (reply.isError()) return Failed(reply.error().name().toStdString());
            // A portal older than the request paths' rule answers on a path of its own.
            const QString handle = reply.value().path();
            if (handle != request_) {
              Bus().disconnect(kService, request_, kRequest, QStringLiteral("Response"), this,
                               SLOT(OnResponse(QDBusMessage)));
              request_ = handle;
              Bus().connect(kService, request_, kRequest, QStringLiteral("Response"), this,
                            SLOT(OnResponse(QDBusMessage)));
            }
          });
}

void PortalKeys::OnResponse(const QDBusMessage& message) {
  if (!flow_ || message.path() != request_ || message.arguments().size() < 2) return;
  Bus().disconnect(kService, request_, kRequest, QStringLiteral("Response"), this,
                   SLOT(OnResponse(QDBusMessage)));
  request_.clear();
  const std::uint32_t code = message.arguments().at(0).toUInt();
  const QVariantMap results = MapOf(message.arguments().at(1));
  const PortalState before = flow_->State();
  const PortalStep answered = awaiting_;
  awaiting_ = PortalStep::None;
  switch (answered) {
    case PortalStep::CreateSession: {
      const std::string handle = TextOf(results.value(QStringLiteral("session_handle")));
      flow_->SessionCreated(code, handle);
      if (!flow_->SessionHandle().empty()) {
        session_ = QString::fromStdString(handle);
        Bus().connect(kService, session_, kSession, QStringLiteral("Closed"), this,
                      SLOT(OnClosed(QDBusMessage)));
      }
      break;
    }
    case PortalStep::SelectDevices:
      flow_->DevicesSelected(code);
      break;
    case PortalStep::Start:
      flow_->Started(code, results.value(QStringLiteral("devices")).toUInt(),
                     results.value(QStringLiteral("restore_token")).toString().toStdString());
      KeepToken();
      break;
    case PortalStep::None:
      return;
  }
  qCInfo(lcWayland) << "the portal answered" << code;
  // A session that will not start is of no use to anyone.
  if (flow_->State() != PortalState::Asking && flow_->State() != PortalState::Running)
    CloseSession(false);
  Advance();
  if (flow_->State() != before) Changed();
}

void PortalKeys::KeepToken() {
  if (!tokens_ || !flow_->TokenChanged()) return;
  if (!tokens_->Save(flow_->TokenToKeep())) Say(tokens_->Problem());
}

void PortalKeys::OnClosed(const QDBusMessage& message) {
  if (!flow_ || message.path() != session_) return;
  qCInfo(lcWayland) << "the desktop closed the keyboard session; keys go through XTest";
  flow_->Closed();
  Bus().disconnect(kService, session_, kSession, QStringLiteral("Closed"), this,
                   SLOT(OnClosed(QDBusMessage)));
  session_.clear();
  StopListening();
  awaiting_ = PortalStep::None;
  SendNext();
  Changed();
}

void PortalKeys::Failed(const std::string& error) {
  if (!flow_) return;
  qCInfo(lcWayland) << "the portal failed:" << error.c_str();
  const PortalState before = flow_->State();
  flow_->CallFailed(error);
  if (flow_->State() == before) return;
  StopListening();
  awaiting_ = PortalStep::None;
  CloseSession(false);
  SendNext();
  Changed();
}

bool PortalKeys::AskAgain() {
  if (!flow_ || !flow_->AskAgain()) return false;
  Abandon(false);
  Advance();
  Changed();
  return true;
}

bool PortalKeys::SendKey(VirtualKey key) {
  if (!flow_ || flow_->State() != PortalState::Running) return false;
  keys_.push_back({key, false});
  SendNext();
  return true;
}

void PortalKeys::SendNext() {
  if (keyEventSent_ || keys_.empty()) return;
  if (!flow_ || flow_->State() != PortalState::Running) {
    // A press that went out is released with the session that took it;
    // the keys not yet pressed still reach the user's window another way.
    std::deque<QueuedKey> left;
    left.swap(keys_);
    for (const QueuedKey& queued : left)
      if (!queued.pressSent && elsewhere_) elsewhere_(queued.key);
    return;
  }
  QueuedKey& next = keys_.front();
  const bool press = !next.pressSent;
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kRemoteDesktop,
                                                        QStringLiteral("NotifyKeyboardKeysym"));
  message << QVariant::fromValue(QDBusObjectPath(session_)) << QVariantMap()
          << static_cast<int>(KeysymOf(next.key)) << std::uint32_t{press ? 1u : 0u};
  if (press)
    next.pressSent = true;
  else
    keys_.pop_front();
  keyEventSent_ = true;
  auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(message), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, press](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            keyEventSent_ = false;
            if (call->isError()) {
              // A press the portal refused was never pressed.
              if (press && !keys_.empty()) keys_.front().pressSent = false;
              Failed(call->error().name().toStdString());
              // Failed sends on (elsewhere) only when the state changed.
              if (flow_ && flow_->State() == PortalState::Running) keys_.clear();
              return;
            }
            SendNext();
          });
}

namespace {

// Asks an object of the portal to close: waiting for it at the end, when no
// event loop would send it later.
void CloseObject(const QString& path, const QString& interface, bool wait) {
  const QDBusMessage close =
      QDBusMessage::createMethodCall(kService, path, interface, QStringLiteral("Close"));
  if (wait)
    Bus().call(close, QDBus::Block, kCloseTimeoutMs);
  else
    Bus().send(close);
}

}  // namespace

void PortalKeys::CloseSession(bool wait) {
  if (session_.isEmpty()) return;
  Bus().disconnect(kService, session_, kSession, QStringLiteral("Closed"), this,
                   SLOT(OnClosed(QDBusMessage)));
  CloseObject(session_, kSession, wait);
  session_.clear();
}

void PortalKeys::StopListening() {
  if (request_.isEmpty()) return;
  Bus().disconnect(kService, request_, kRequest, QStringLiteral("Response"), this,
                   SLOT(OnResponse(QDBusMessage)));
  request_.clear();
}

void PortalKeys::Abandon(bool wait) {
  if (!request_.isEmpty()) {
    const QString request = request_;
    StopListening();
    CloseObject(request, kRequest, wait);
  }
  awaiting_ = PortalStep::None;
  CloseSession(wait);
}

void PortalKeys::Close() {
  Abandon(true);
}

void PortalKeys::Changed() {
  qCInfo(lcWayland) << "portal route:" << Name(State());
  if (changed_) changed_();
}
