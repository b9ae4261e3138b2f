#!/usr/bin/env bash
# Runs every benchmark against the build in $1 and prints its figures.
set -euo pipefail
build=${1:-build}
found=0
for b in "$(dirname "$0")"/*.sh; do
  [ "$(basename "$b")" = run.sh ] && continue
  found=1
  echo "== $(basename "$b")"
  "$b" "$build"
done
[ $found -eq 1 ] || echo "no benchmarks yet"
