#!/usr/bin/env bash
# The settings file's load and save times on a 1 MB and a 100 MB file.
set -euo pipefail
"$1/bench/settingsbench"
