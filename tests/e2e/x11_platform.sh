#!/usr/bin/env bash
# Runs the X11 backend's tests on a private Xvfb, with openbox or without a
# window manager. Usage: x11_platform.sh openbox|none TEST_BINARY [ARGS...]
source "$(dirname "$0")/lib.sh"

e2e_start_x "$1"
# The window manager's process id, for the test that ends it.
E2E_WM="$1" E2E_WM_PID="${E2E_PIDS[-1]}" "${@:2}"
