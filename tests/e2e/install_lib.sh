# Helpers of the tests of the installed program: `make install` from a build
# folder of their own (only the program, no tests) into a prefix of their own,
# both kept in the build tree, so a second run rebuilds nothing. Sources lib.sh.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

E2E_SOURCE="$(cd "$E2E_DIR/../.." && pwd)"
INSTALL_BUILD="$E2E_BUILD/e2e-install/build"
INSTALL_CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRZALIK_TESTS=OFF"
PREFIX="$E2E_BUILD/e2e-install/prefix"
# Started from `make test`, the outer make's flags must not reach this one.
unset MAKEFLAGS MFLAGS MAKELEVEL

# install_program: a fresh `make install PREFIX=$PREFIX DESTDIR=`.
install_program() {
  rm -rf "$PREFIX"
  make -s -C "$E2E_SOURCE" install BUILD="$INSTALL_BUILD" PREFIX="$PREFIX" DESTDIR= \
    JOBS="$(nproc)" CMAKE_FLAGS="$INSTALL_CMAKE_FLAGS" >"$E2E_TMP/install.log" 2>&1 ||
    fail "make install failed"
}
