"""What mutter shows in an area of the screen, as a PNG: one frame of its own
screen cast (org.gnome.Mutter.ScreenCast, RecordArea) taken from PipeWire by
GStreamer's pipewiresrc. Needs PipeWire and its session manager running.

Usage: mutter_screen.py X Y WIDTH HEIGHT FILE
"""

import subprocess
import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.gnome.Mutter.ScreenCast"


def main():
    x, y, w, h = (int(a) for a in sys.argv[1:5])
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    cast = dbus.Interface(bus.get_object(NAME, "/org/gnome/Mutter/ScreenCast"), NAME)
    session = dbus.Interface(
        bus.get_object(NAME, cast.CreateSession(dbus.Dictionary({}, signature="sv"))),
        NAME + ".Session")
    # Without the pointer: it would stand in the picture.
    stream = bus.get_object(NAME, session.RecordArea(
        x, y, w, h, dbus.Dictionary({"cursor-mode": dbus.UInt32(0)}, signature="sv")))
    loop = GLib.MainLoop()
    node = []
    stream.connect_to_signal("PipeWireStreamAdded", lambda n: (node.append(int(n)), loop.quit()),
                             dbus_interface=NAME + ".Stream")
    session.Start()
    GLib.timeout_add(5000, loop.quit)
    loop.run()
    if not node:
        session.Stop()
        sys.exit("mutter_screen: mutter started no stream")
    # A few frames: the first may come before the area is drawn.
    status = subprocess.call(["timeout", "10", "gst-launch-1.0", "-q", "pipewiresrc",
                              f"path={node[0]}", "num-buffers=3", "!", "videoconvert", "!",
                              "pngenc", "snapshot=true", "!", "filesink",
                              f"location={sys.argv[5]}"])
    session.Stop()
    sys.exit(status)


if __name__ == "__main__":
    main()
