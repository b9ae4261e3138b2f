"""A stand-in for the desktop portal's frontend (org.freedesktop.portal.Desktop)
with a RemoteDesktop interface of the given version, for what the real one
cannot show unattended: a refusal, a session the desktop closes, a version 2
portal's restore tokens. Debian's python3 with python3-dbus and GObject.

Usage: test_portal.py VERSION COMMANDS OUT

Prints to OUT, one a line: "ready" once it owns its name; "did COMMAND" for
each command once taken; each call as it
comes ("CreateSession", "SelectDevices types=1 persist_mode=2
restore_token=T" (the options given), "Start", "Close"); each key event as
"key KEYSYM pressed|released", whatever session it names, then "no session"
for one it refuses, and "overlap" for a key event that came before the one
before it was answered; "closed" when it closed a session itself.

Reads commands, one a line, from the FIFO COMMANDS:
  answer grant [TOKEN]   Start grants the keyboard (with TOKEN as the new
                         restore token); the default, without a token
  answer refuse          Start answers 1, as the user's Cancel
  answer fail            Start fails with an error reply
  close                  the running session is closed by the desktop
                         (its Closed signal)
  close at-press         the same at the next key press, once the press is
                         taken: answered late (CLOSE_AT_PRESS_MS), the
                         session's Closed signal just before the answer
"""

import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
IFACE = "org.freedesktop.portal.RemoteDesktop"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
KEY_ANSWER_MS = 20
# Long enough for a second click to queue its key behind the press.
CLOSE_AT_PRESS_MS = 1500


def say(line):
    OUT.write(line + "\n")
    OUT.flush()


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, code, results):
        pass

    @dbus.service.method(REQUEST)
    def Close(self):
        self.remove_from_connection()


class Session(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.path = path
        self.started = False

    @dbus.service.signal(SESSION, signature="a{sv}")
    def Closed(self, details):
        pass

    @dbus.service.method(SESSION)
    def Close(self):
        say("Close")
        PORTAL.sessions.pop(self.path, None)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, version):
        super().__init__(bus, PATH)
        self.bus = bus
        self.version = version
        self.answer = ("grant", "")
        self.sessions = {}
        self.key_in_flight = False
        self.close_at_press = False

    def request(self, sender, options):
        # The frontend's rule: the caller's unique name and its handle_token.
        path = "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), options["handle_token"])
        return Request(self.bus, path), path

    def respond(self, request, code, results):
        # After the call's reply, as the real frontend answers.
        def send():
            request.Response(dbus.UInt32(code), dbus.Dictionary(results, signature="sv"))
            return False

        GLib.idle_add(send)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface != IFACE:
            return {}
        return {"version": dbus.UInt32(self.version), "AvailableDeviceTypes": dbus.UInt32(7)}

    @dbus.service.method(IFACE, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender):
        say("CreateSession")
        request, path = self.request(sender, options)
        handle = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"), options["session_handle_token"])
        self.sessions[handle] = Session(self.bus, handle)
        self.respond(request, 0, {"session_handle": handle})
        return path

    @dbus.service.method(IFACE, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectDevices(self, session, options, sender):
        given = " ".join("%s=%s" % (k, options[k]) for k in ("types", "persist_mode", "restore_token") if k in options)
        say("SelectDevices " + given)
        request, path = self.request(sender, options)
        self.respond(request, 0, {})
        return path

    @dbus.service.method(IFACE, in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, session, parent, options, sender):
        say("Start")
        request, path = self.request(sender, options)
        kind, token = self.answer
        if kind == "fail":
            raise dbus.exceptions.DBusException("no screen", name="org.freedesktop.portal.Error.Failed")
        if kind == "refuse":
            self.respond(request, 1, {})
        else:
            self.sessions[str(session)].started = True
            results = {"devices": dbus.UInt32(1)}
            if token:
                results["restore_token"] = token
            self.respond(request, 0, results)
        return path

    @dbus.service.method(IFACE, in_signature="oa{sv}iu", async_callbacks=("done", "failed"))
    def NotifyKeyboardKeysym(self, session, options, keysym, state, done, failed):
        # Every call shows, so that a key sent to a closed session does too.
        say("key %d %s" % (keysym, "pressed" if state else "released"))
        known = self.sessions.get(str(session))
        if known is None or not known.started:
            say("no session")
            failed(dbus.exceptions.DBusException("no such session", name="org.freedesktop.DBus.Error.AccessDenied"))
            return
        # The real frontend may handle calls on threads of their own, so a
        # call sent before the one before it is answered can overtake it.
        # Answered a while later here, so such a call shows.
        if self.key_in_flight:
            say("overlap")
        self.key_in_flight = True
        closing = self.close_at_press and state
        if closing:
            self.close_at_press = False

        def answer():
            self.key_in_flight = False
            if closing:
                close_sessions()
            done()
            return False

        GLib.timeout_add(CLOSE_AT_PRESS_MS if closing else KEY_ANSWER_MS, answer)


PENDING = b""


def commands(fd, condition):
    # Read from the descriptor itself: a buffered reader would keep lines
    # that the watch never reports again.
    global PENDING
    PENDING += os.read(fd, 4096)
    while b"\n" in PENDING:
        line, PENDING = PENDING.split(b"\n", 1)
        command(line.decode().split())
    return True


def command(words):
    say("did " + " ".join(words))
    if words[:2] == ["answer", "grant"]:
        PORTAL.answer = ("grant", words[2] if len(words) > 2 else "")
    elif words in (["answer", "refuse"], ["answer", "fail"]):
        PORTAL.answer = (words[1], "")
    elif words == ["close"]:
        close_sessions()
    elif words == ["close", "at-press"]:
        PORTAL.close_at_press = True
    return True


def close_sessions():
    for handle, session in list(PORTAL.sessions.items()):
        if session.started:
            session.Closed({})
            session.remove_from_connection()
            del PORTAL.sessions[handle]
            say("closed")


def main():
    global OUT, PORTAL
    version, fifo, out = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    OUT = open(out, "a")
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    PORTAL = Portal(bus, version)
    PORTAL.name = dbus.service.BusName(NAME, bus)  # held while running
    # Opened read-write, so that the FIFO never reads as ended between writers.
    fd = os.open(fifo, os.O_RDWR)
    GLib.io_add_watch(fd, GLib.IO_IN, commands)
    say("ready")
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
