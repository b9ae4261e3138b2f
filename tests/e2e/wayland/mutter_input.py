"""The test's own keyboard and pointer under mutter, through its
remote-desktop session on the session bus (mutter's own interface, which
needs no approval). The session lives as long as this process: its devices
belong to it.

Reads commands from standard input, one a line, and answers each with "ok"
once mutter has taken it:
  move X Y           the pointer to X Y on the screen
  by DX DY           the pointer on by DX DY, as a hand moves it
  press | release    the left button
  click              the left button pressed and released
  tap KEYSYM         a key pressed and released (a keysym number, e.g. 0xffe1)
Prints "ready" once the session runs.
"""

import sys

import dbus

BUS = "org.gnome.Mutter.RemoteDesktop"
BTN_LEFT = 0x110
# Relative moves are clamped at the screen's edges: from far up and left
# the pointer lies at 0 0.
FAR = 100000


def main():
    bus = dbus.SessionBus()
    desktop = dbus.Interface(bus.get_object(BUS, "/org/gnome/Mutter/RemoteDesktop"), BUS)
    path = desktop.CreateSession()
    session = dbus.Interface(bus.get_object(BUS, path), BUS + ".Session")
    session.Start()
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "move":
            # Ending with a step of one pixel, as a hand's move does: Xwayland
            # takes a press after a jump from a native window onto an X
            # window as at the pointer's former place.
            session.NotifyPointerMotionRelative(-FAR, -FAR)
            session.NotifyPointerMotionRelative(float(words[1]) - 1, float(words[2]))
            session.NotifyPointerMotionRelative(1.0, 0.0)
        elif words[0] == "by":
            session.NotifyPointerMotionRelative(float(words[1]), float(words[2]))
        elif words[0] in ("press", "release", "click"):
            if words[0] != "release":
                session.NotifyPointerButton(BTN_LEFT, True)
            if words[0] != "press":
                session.NotifyPointerButton(BTN_LEFT, False)
        elif words[0] == "tap":
            session.NotifyKeyboardKeysym(dbus.UInt32(int(words[1], 0)), True)
            session.NotifyKeyboardKeysym(dbus.UInt32(int(words[1], 0)), False)
        else:
            print(f"unknown command: {line.strip()}", file=sys.stderr, flush=True)
            continue
        print("ok", flush=True)
    session.Stop()


if __name__ == "__main__":
    main()
