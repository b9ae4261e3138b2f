#!/usr/bin/env bash
# `make deb` builds strzalik_<version>_<arch>.deb; lintian finds no error in
# it; apt installs it, /usr/bin/strzalik answers --version, the menu entry is
# in place, and a purge leaves none of its files. Installing a package needs
# root: elsewhere the test is skipped (exit code 77).
source "$(dirname "$0")/lib.sh"

if (($(id -u) != 0)); then
  echo "SKIP: deb_package installs a package system-wide and needs root (CI runs it as root)"
  exit 77
fi
if dpkg-query -W -f='${Status}' strzalik 2>/dev/null | grep -q "ok installed"; then
  echo "SKIP: a strzalik package is already installed here; the test does not replace it"
  exit 77
fi
unset MAKEFLAGS MFLAGS MAKELEVEL
source_dir="$(cd "$E2E_DIR/../.." && pwd)"
deb_dir="$E2E_BUILD/deb"
make -s -C "$source_dir" deb BUILD="$E2E_BUILD" >"$E2E_TMP/make-deb.log" 2>&1 || fail "make deb failed"
version="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"
deb="$deb_dir/strzalik_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || fail "no $deb: $(ls "$deb_dir")"

lintian --fail-on error "$deb" >"$E2E_TMP/lintian.log" 2>&1 || fail "lintian found errors"
echo "lintian: $(grep -c '^W:' "$E2E_TMP/lintian.log" || true) warnings"
grep '^[WE]:' "$E2E_TMP/lintian.log" || true

# Removed again whatever happens below.
purge() { apt-get purge -y -q strzalik >"$E2E_TMP/purge.log" 2>&1; }
trap 'status=$?; purge || true; (exit "$status"); e2e_cleanup' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" \
  >"$E2E_TMP/apt.log" 2>&1 || fail "apt could not install the package"
files="$(dpkg -L strzalik)"
[[ "$(/usr/bin/strzalik --version)" == "strzalik 2.1" ]] || fail "--version says: $(/usr/bin/strzalik --version)"
help="$(env -u DISPLAY -u XDG_CONFIG_HOME HOME=/nonexistent /usr/bin/strzalik --help)"
grep -qxF "Settings file: /nonexistent/.config/strzalik/strzalik.ini" <<<"$help" ||
  fail "the packaged program does not take itself for installed: $help"
grep -qxF "Exec=/usr/bin/strzalik" /usr/share/applications/io.github.strzalik.Strzalik.desktop ||
  fail "no menu entry for /usr/bin/strzalik"
dpkg -s strzalik | grep -E '^Depends:.*fonts-liberation2.*fonts-dejavu-core' >/dev/null ||
  fail "dependencies: $(dpkg -s strzalik | grep '^Depends:')"

purge || fail "apt could not purge the package"
! dpkg-query -W -f='${Status}' strzalik 2>/dev/null | grep -q "ok installed" || fail "still installed"
left=""
while read -r path; do
  [[ -f "$path" || -L "$path" ]] && left+="$path "
done <<<"$files"
[[ -z "$left" ]] || fail "the purge left: $left"
echo "deb_package: $(basename "$deb") installed, ran --version, purged without a file left"
