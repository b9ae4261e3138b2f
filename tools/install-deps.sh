#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# and only those that are missing, so a second run is quick and offline.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libx11-dev libxtst-dev libxi-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs
  libgtest-dev libgmock-dev
  xvfb xauth openbox xdotool wmctrl xclip x11-utils x11-apps imagemagick
  fonts-liberation2 fonts-dejavu-core
)
# Wayland sessions: the program's own connection (client library, xkbcommon,
# scanner, KDE's fake-input definition); the tests' headless sway with Xwayland
# and xhost to let the test's user onto it; KWin for the fake-input test.
packages+=( libwayland-dev libxkbcommon-dev wayland-protocols plasma-wayland-protocols sway xwayland x11-xserver-utils kwin-wayland )
# The sway tests read the compositor's layout (swaymsg's JSON) with jq; the
# full-screen tests take what the compositor shows, under sway with grim and
# under KWin through its D-Bus screenshot call, from Python.
packages+=( jq grim python3-dbus )
# Under mutter the tests take what it shows from its screen cast: PipeWire,
# its session manager and GStreamer's PipeWire source.
packages+=( pipewire pipewire-bin wireplumber gstreamer1.0-pipewire gstreamer1.0-tools
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good )
# The window managers the e2e tests run the pad under (dbus-run-session gives
# xfwm4 the session bus its settings come through).
packages+=(fluxbox icewm i3-wm xfwm4 dbus-daemon awesome twm jwm)
# MATE's and GNOME's managers for the full-screen scenario; marco aborts
# without the mouse settings' schema, which MATE's settings daemon ships.
packages+=( marco metacity mate-settings-daemon-common )
# Installing: icons rendered from the SVG, the checks of the desktop entry,
# metainfo and man page, and the Debian package build with its lint.
packages+=( librsvg2-bin desktop-file-utils appstream man-db debhelper dpkg-dev lintian )
# Assistive technology: the AT-SPI bus and registry, the Python bindings the
# e2e test reads the accessible tree with, its private session bus and
# dbus-send to start the accessibility bus.
packages+=( at-spi2-core python3-pyatspi dbus-bin dbus-daemon )
# GNOME's session: headless mutter with its Xwayland, and the desktop portal
# with GNOME's backend, whose dialog the tests answer through AT-SPI from
# Python's GObject bindings.
packages+=( mutter xdg-desktop-portal xdg-desktop-portal-gnome gir1.2-atspi-2.0 python3-gi )
# The start-up bench sees the pad's first paint through the DAMAGE extension.
packages+=( libxdamage-dev )
# The tests' own session manager speaks XSMP through libSM and libICE.
packages+=( libsm-dev libice-dev )
# A real program the pad serves in the tests: a full-screen slide show.
packages+=( feh )

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
