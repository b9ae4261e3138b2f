#!/usr/bin/env bash
# The layers' dependencies go one way: src/core uses neither Qt, X11 nor the
# operating system's own interface; only src/platform includes X11 or POSIX
# headers; src/ui sees the platform's interfaces only, never an
# implementation (the entry point, src/main.cpp, chooses those). Checked from
# the sources and from what the core library links to.
set -euo pipefail
src="$1"
core_lib="$2"
fail=0

posix='unistd\.h|fcntl\.h|dirent\.h|sys/[a-z_]+\.h|signal\.h|pthread\.h|spawn\.h|poll\.h|dlfcn\.h|pwd\.h|grp\.h|termios\.h|syslog\.h'
check() {  # folder, pattern, what; the pattern of a system header
  includes "$1" "<($2)" "$3"
}
check_own() {  # the same for the program's own headers
  includes "$1" "\"($2)" "$3"
}
includes() {  # folder, what follows #include, what
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$2" "$src/$1" || true)
  if [ -n "$hits" ]; then
    echo "src/$1 includes $3:"
    echo "$hits"
    fail=1
  fi
}
check core "Q[A-Za-z]*|Qt[A-Za-z]*/|X11/|$posix" "Qt, X11 or POSIX headers"
check ui "X11/|xcb/|$posix" "X11 or POSIX headers"

check_own core "platform/|ui/" "a higher layer"
check_own platform "ui/" "the ui layer"
check_own ui "platform/(posix|x11|wayland|fake)/|platform/backend\.h" \
  "an implementation (the entry point chooses them)"

# Undefined symbols of the core that are not C++ or standard C library ones
# would be calls into the system.
allowed='^(memchr|memcpy|memmove|memset|memcmp|strlen|strcmp|strncmp|tolower|toupper|abort|malloc|free|calloc|realloc|_GLOBAL_OFFSET_TABLE_)$'
extra=$(nm -u "$core_lib" | awk 'NF == 2 && $1 == "U" {print $2}' |
  grep -vE '^(_Z|__cxa_|__gxx_|__stack_chk|_Unwind_|__dso_handle|__tls_get_addr|__asan|__ubsan|__sanitizer|__lsan)' |
  grep -vE "$allowed" | sort -u || true)
if [ -n "$extra" ]; then
  echo "the core library calls the system:"
  echo "$extra"
  fail=1
fi

[ "$fail" -eq 0 ] && echo "layering holds"
exit "$fail"
