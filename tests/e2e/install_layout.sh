#!/usr/bin/env bash
# `make install` into a prefix of the test's own: every file lands under the
# prefix and validates (desktop entry, metainfo, man page, icons of every
# size); a staged install (DESTDIR) writes only below DESTDIR, and `make
# uninstall` removes all it wrote. The installed prefix is kept for
# install_settings.sh (the build folder is kept so later runs are quick).
source "$(dirname "$0")/install_lib.sh"

install_program
ID=io.github.strzalik.Strzalik
share="$PREFIX/share"
expected=(
  "bin/strzalik"
  "share/applications/$ID.desktop"
  "share/metainfo/$ID.metainfo.xml"
  "share/man/man1/strzalik.1"
  "share/icons/hicolor/scalable/apps/$ID.svg"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$ID.png")
done
for file in "${expected[@]}"; do
  [[ -f "$PREFIX/$file" ]] || fail "make install did not write $file"
done
[[ -x "$PREFIX/bin/strzalik" ]] || fail "the installed program is not executable"
installed="$(cd "$PREFIX" && find . -type f | sed 's|^\./||' | sort)"
[[ "$installed" == "$(printf '%s\n' "${expected[@]}" | sort)" ]] ||
  fail "files under the prefix: $installed"

for size in 16 22 24 32 48 64 128 256; do
  got="$(identify -format '%wx%h' "$share/icons/hicolor/${size}x${size}/apps/$ID.png")"
  [[ "$got" == "${size}x${size}" ]] || fail "the ${size}px icon is $got"
done

entry="$share/applications/$ID.desktop"
desktop-file-validate "$entry" >"$E2E_TMP/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$E2E_TMP/desktop.log")"
[[ ! -s "$E2E_TMP/desktop.log" ]] || fail "desktop-file-validate: $(cat "$E2E_TMP/desktop.log")"
for line in "Exec=$PREFIX/bin/strzalik" "Icon=$ID" "Name=Strzalik" "StartupNotify=false" \
  "Categories=Utility;Accessibility;" "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input"; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
done
grep -q '^Comment=' "$entry" && grep -q '^Comment\[pl\]=' "$entry" || fail "a comment is missing"

appstreamcli validate --no-net "$share/metainfo/$ID.metainfo.xml" >"$E2E_TMP/metainfo.log" 2>&1 ||
  fail "appstreamcli: $(cat "$E2E_TMP/metainfo.log")"

LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/strzalik.1" \
  >"$E2E_TMP/man.txt" 2>"$E2E_TMP/man.log" || fail "man: $(cat "$E2E_TMP/man.log")"
[[ ! -s "$E2E_TMP/man.log" ]] || fail "man warns: $(cat "$E2E_TMP/man.log")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT NOTES "SEE ALSO"; do
  grep -qx "$section" "$E2E_TMP/man.txt" || fail "the man page has no $section"
done

# A staged install writes below DESTDIR only; uninstall removes it all.
stage="$E2E_TMP/stage"
make -s -C "$E2E_SOURCE" install BUILD="$INSTALL_BUILD" PREFIX="$PREFIX" DESTDIR="$stage" \
  CMAKE_FLAGS="$INSTALL_CMAKE_FLAGS" >"$E2E_TMP/stage.log" 2>&1 || fail "staged install failed"
staged="$(cd "$stage$PREFIX" && find . -type f | sed 's|^\./||' | sort)"
[[ "$staged" == "$installed" ]] || fail "the staged install differs: $staged"
[[ "$(cd "$PREFIX" && find . -type f | sed 's|^\./||' | sort)" == "$installed" ]] ||
  fail "the staged install changed the prefix"
make -s -C "$E2E_SOURCE" uninstall BUILD="$INSTALL_BUILD" DESTDIR="$stage" >"$E2E_TMP/uninstall.log" 2>&1 ||
  fail "make uninstall failed"
left="$(find "$stage" -type f)"
[[ -z "$left" ]] || fail "make uninstall left: $left"
[[ "$(cd "$PREFIX" && find . -type f | sed 's|^\./||' | sort)" == "$installed" ]] ||
  fail "uninstalling the staged copy touched the prefix"
echo "install_layout: ${#expected[@]} files installed and validated; the staged copy uninstalled"
