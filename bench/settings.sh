#!/usr/bin/env bash
# The settings file's load and save times on a 1 MB file and one just under
# the bound of what the program reads, and the refusal of a larger one.
set -euo pipefail
"$1/bench/settingsbench"
