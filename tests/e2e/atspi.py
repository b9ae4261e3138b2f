"""A program's accessible tree as a screen reader gets it, through AT-SPI.

Usage (Debian's python3, where python3-pyatspi installs):
  atspi.py tree APP         the tree of APP's windows, one line per node:
                            "role: name", its description in parentheses and
                            its actions in brackets, indented by depth
  atspi.py press APP NAME   does the Press action of APP's button NAME

Exits 1 when APP (or the button) is not in the tree yet, so a caller can wait
for it, and 2 on a wrong call.
"""

import sys

import pyatspi


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name and app.childCount > 0:
            return app
    return None


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def lines(node, depth=0):
    line = "  " * depth + f"{node.getRoleName()}: {node.name}"
    if node.description:
        line += f" ({node.description})"
    if actions(node):
        line += " [" + ", ".join(actions(node)) + "]"
    yield line
    for child in node:
        if child is not None:
            yield from lines(child, depth + 1)


def find_button(node, name):
    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
        return node
    for child in node:
        found = child is not None and find_button(child, name)
        if found:
            return found
    return None


def main(argv):
    if len(argv) < 3 or argv[1] not in ("tree", "press") or (argv[1] == "press") != (len(argv) == 4):
        print(__doc__, file=sys.stderr)
        return 2
    app = application(argv[2])
    if app is None:
        print(f"no application {argv[2]} in the accessible tree", file=sys.stderr)
        return 1
    if argv[1] == "tree":
        for window in app:
            if window is not None:
                print("\n".join(lines(window)))
        return 0
    button = find_button(app, argv[3])
    if button is None or "Press" not in actions(button):
        print(f"no button {argv[3]} with a Press action", file=sys.stderr)
        return 1
    button.queryAction().doAction(actions(button).index("Press"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
