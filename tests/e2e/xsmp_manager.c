/* A session manager for the tests: it takes one XSMP client at a time and,
 * on a line "logoff any" or "logoff none" on its standard input, asks the
 * client to save itself for a shutdown with that interaction style. It grants
 * interaction when asked, then tells the client to die unless it cancelled
 * the shutdown. Every step is one line on standard output, the first
 * "SESSION_MANAGER=<address>" for the client's environment. */

#include <X11/SM/SMlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// Runs everything on one thread: main's poll loop watches standard input, the listening sockets
// and the client, and libSM calls the callbacks below from inside IceProcessMessages. clientIce is
// set once the ICE handshake is accepted, client only later, when the XSMP setup reaches
// NewClient; both are cleared together on close. A logoff line resets cancelled and sends the save
// request, InteractDone records the user's answer, and SaveYourselfDone reads it to choose the
// ending.
static SmsConn client;
static IceConn clientIce;
static int cancelled;

static void Say(const char* line) {
  printf("%s\n", line);
  // Standard output is fully buffered on a pipe, so without the flush a reading test would wait
  // for a line still held here.
  fflush(stdout);
}

static Status RegisterClient(SmsConn conn, SmPointer data, char* previousId) {
  (void)data;
  (void)previousId;
  // The generated ID is allocated for the caller, so it is freed once the reply has been sent.
  char* id = SmsGenerateClientID(conn);
  SmsRegisterClientReply(conn, id);
  free(id);
  Say("registered");
  return 1;
}

static void InteractRequest(SmsConn conn, SmPointer data, int dialogType) {
  (void)data;
  (void)dialogType;
  Say("interact-request");
  SmsInteract(conn);
}

static void InteractDone(SmsConn conn, SmPointer data, Bool cancel) {
  (void)conn;
  (void)data;
  // Kept for SaveYourselfDone, which the client sends after its interaction has ended.
  cancelled = cancel;
  Say(cancel ? "interact-done cancel" : "interact-done");
}

static void SaveYourselfDone(SmsConn conn, SmPointer data, Bool success) {
  (void)data;
  (void)success;
  Say("save-yourself-done");
  if (cancelled) {
    SmsShutdownCancelled(conn);
    Say("shutdown-cancelled");
  } else {
    SmsDie(conn);
    Say("die");
  }
}

static void CloseConnection(SmsConn conn, SmPointer data, int count, char** reasons) {
  (void)data;
  SmFreeReasons(count, reasons);
  SmsCleanUp(conn);
  client = NULL;
  clientIce = NULL;
  Say("closed");
}

static void SetProperties(SmsConn c, SmPointer d, int n, SmProp** props) {
  (void)c;
  (void)d;
  // The callback owns both the properties and the array holding them; nothing is stored, so
  // GetProperties answers with an empty list.
  for (int i = 0; i < n; ++i) SmFreeProperty(props[i]);
  free(props);
}

static void DeleteProperties(SmsConn c, SmPointer d, int n, char** names) {
  (void)c;
  (void)d;
  for (int i = 0; i < n; ++i) free(names[i]);
  free(names);
}

static void GetProperties(SmsConn conn, SmPointer d) {
  (void)d;
  SmsReturnProperties(conn, 0, NULL);
}

static void SaveYourselfRequest(SmsConn c, SmPointer d, int t, Bool s, int i, Bool f, Bool g) {
  (void)c, (void)d, (void)t, (void)s, (void)i, (void)f, (void)g;
}

static void Phase2Request(SmsConn conn, SmPointer d) {
  (void)d;
  // Phase 2 waits for the other clients to finish saving; with one client it can be granted at
  // once.
  SmsSaveYourselfPhase2(conn);
}

static Status NewClient(SmsConn conn, SmPointer data, unsigned long* mask, SmsCallbacks* cb,
                        char** failure) {
  (void)data;
  (void)failure;
  // Zeroing also leaves each manager_data null, which is why the callbacks ignore their data
  // argument.
  memset(cb, 0, sizeof *cb);
  cb->register_client.callback = RegisterClient;
  cb->interact_request.callback = InteractRequest;
  cb->interact_done.callback = InteractDone;
  cb->save_yourself_request.callback = SaveYourselfRequest;
  cb->save_yourself_phase2_request.callback = Phase2Request;
  cb->save_yourself_done.callback = SaveYourselfDone;
  cb->close_connection.callback = CloseConnection;
  cb->set_properties.callback = SetProperties;
  cb->delete_properties.callback = DeleteProperties;
  cb->get_properties.callback = GetProperties;
  *mask = ~0UL;
  client = conn;
  return 1;
}

/* The test's own connections only: the socket lives in a folder of its own. */
static Bool AnyHost(char* hostname) {
  (void)hostname;
  return True;
}

int main(void) {
  char error[256];
  if (!SmsInitialize("strzalik-tests", "1", NewClient, NULL, AnyHost, sizeof error, error)) {
    fprintf(stderr, "SmsInitialize: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listeners = NULL;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
    fprintf(stderr, "IceListenForConnections: %s\n", error);
    return 1;
  }
  // Only the local transports are named to the client: the test's traffic
  // stays on this machine.
  IceListenObj local[32];
  int localCount = 0;
  for (int i = 0; i < count; ++i) {
    // ICE authenticates the connection itself apart from the XSMP setup, so AnyHost is given here
    // as well as to SmsInitialize.
    IceSetHostBasedAuthProc(listeners[i], AnyHost);
    char* id = IceGetListenConnectionString(listeners[i]);
    if (id && (strncmp(id, "local/", 6) == 0 || strncmp(id, "unix/", 5) == 0) && localCount < 32)
      local[localCount++] = listeners[i];
    free(id);
  }
  char* address = IceComposeNetworkIdList(localCount, local);
  printf("SESSION_MANAGER=%s\n", address);
  fflush(stdout);
  free(address);

  for (;;) {
    // Slot 0 is standard input, the listeners follow in order and the client comes last: with two
    // listeners it is slot 3.
    struct pollfd fds[34];
    int n = 0;
    fds[n++] = (struct pollfd){.fd = 0, .events = POLLIN};
    for (int i = 0; i < count && n < 33; ++i)
      fds[n++] =
          (struct pollfd){.fd = IceGetListenConnectionNumber(listeners[i]), .events = POLLIN};
    if (clientIce)
      fds[n++] = (struct pollfd){.fd = IceConnectionNumber(clientIce), .events = POLLIN};
    if (poll(fds, (nfds_t)n, -1) < 0) continue;
    // A closed pipe may report only POLLHUP; fgets then fails and the program ends normally.
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char line[64];
      if (!fgets(line, sizeof line, stdin)) return 0;
      if (client && strncmp(line, "logoff", 6) == 0) {
        // A cancel from an earlier logoff must not decide this one.
        cancelled = 0;
        const int style = strstr(line, "none") ? SmInteractStyleNone : SmInteractStyleAny;
        SmsSaveYourself(client, SmSaveBoth, True, style, False);
        IceFlush(clientIce);
        Say("save-yourself");
      }
    }
    for (int i = 0; i < count; ++i) {
      if (!(fds[1 + i].revents & POLLIN)) continue;
      IceAcceptStatus status;
      IceConn ice = IceAcceptConnection(listeners[i], &status);
      if (!ice) continue;
      // The handshake takes several messages, so they are processed here until the status leaves
      // pending.
      while (IceConnectionStatus(ice) == IceConnectPending)
        if (IceProcessMessages(ice, NULL, NULL) == IceProcessMessagesIOError) break;
      if (IceConnectionStatus(ice) == IceConnectAccepted) clientIce = ice;
    }
    // A client accepted in this pass has no slot yet: with two listeners n is 3, not above 1 +
    // count, and the last slot is a listener's.
    if (clientIce && n > 1 + count && (fds[n - 1].revents & (POLLIN | POLLHUP))) {
      if (IceProcessMessages(clientIce, NULL, NULL) == IceProcessMessagesIOError) {
        IceCloseConnection(clientIce);
        clientIce = NULL;
        client = NULL;
        Say("closed");
      }
      // CloseConnection may have cleared clientIce while messages were processed.
      if (clientIce) IceFlush(clientIce);
    }
  }
}
