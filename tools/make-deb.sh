#!/usr/bin/env bash
# Builds the Debian package from a copy of the source tree (so the build
# leaves nothing in the work tree) and puts strzalik_<version>_<arch>.deb
# into the folder given as argument.
set -euo pipefail

out="$(mkdir -p "$1" && cd "$1" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
work="$out/work"
src="$work/strzalik-${version%-*}"

rm -rf "$work"
mkdir -p "$src"
# Build folders (they hold a CMakeCache.txt) and Git's data stay behind.
tar -C "$root" --exclude-vcs --exclude-tag-all=CMakeCache.txt --exclude="./${out#"$root"/}" -cf - . |
  tar -C "$src" -xf -

jobs="$(nproc)"
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs nocheck noautodbgsym" dpkg-buildpackage -b -us -uc) \
  >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log" >&2
  echo "make deb: dpkg-buildpackage failed; the whole log is $work/build.log" >&2
  exit 1
}
deb="strzalik_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
mv "$work/$deb" "$out/$deb"
echo "$out/$deb"
