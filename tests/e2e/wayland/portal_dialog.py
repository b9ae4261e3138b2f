"""GNOME's remote-desktop dialog answered as a user would, through AT-SPI
(Debian's python3 with the GObject bindings).

Usage:
  portal_dialog.py shown      exit 0 while the dialog is open
  portal_dialog.py allow      ticks "Allow remote interaction", then Share
  portal_dialog.py cancel     Cancel

Exits 1 when the dialog (or a part of it) is not there, so a caller can wait
for it, and 2 on a wrong call. Each run is a fresh AT-SPI client: a client
that stays keeps a cache of the tree that misses later dialogs.
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APP = "xdg-desktop-portal-gnome"
TITLE = "Remote desktop"


def dialog():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != APP:
            continue
        for j in range(app.get_child_count()):
            frame = app.get_child_at_index(j)
            if frame is not None and frame.get_name() == TITLE:
                return frame
    return None


def labelled(node, name):
    """Named so, or, as GTK names a button with a mnemonic ("_Share Share"),
    holding a label of that name."""
    if node.get_name() == name:
        return True
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None and child.get_role() == Atspi.Role.LABEL and child.get_name() == name:
            return True
    return False


def find(node, role, name):
    if node.get_role() == role and labelled(node, name):
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        found = child is not None and find(child, role, name)
        if found:
            return found
    return None


def act(node, action):
    iface = node.get_action_iface()
    for i in range(iface.get_n_actions()):
        if iface.get_action_name(i) == action:
            return iface.do_action(i)
    return False


def checked(node):
    node.clear_cache()
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


def main(argv):
    if len(argv) != 2 or argv[1] not in ("shown", "allow", "cancel"):
        print(__doc__, file=sys.stderr)
        return 2
    frame = dialog()
    if frame is None:
        return 1
    if argv[1] == "shown":
        return 0
    if argv[1] == "allow":
        switch = find(frame, Atspi.Role.CHECK_BOX, "Allow remote interaction")
        if switch is None:
            return 1
        if not checked(switch) and not act(switch, "toggle"):
            return 1
        # The switch's new state comes back from the dialog a moment later.
        deadline = time.monotonic() + 5
        while not checked(switch):
            if time.monotonic() > deadline:
                return 1
            time.sleep(0.05)
    button = find(frame, Atspi.Role.PUSH_BUTTON, "Share" if argv[1] == "allow" else "Cancel")
    return 0 if button is not None and act(button, "click") else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
