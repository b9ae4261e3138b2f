# Shared helpers of the end-to-end tests: a private Xvfb (optionally with
# openbox), the program copied into a temporary folder of its own, waits with
# deadlines, window properties, input and screenshots. Every process started
# here is ended by the exit trap.
#
# Sourced by each test script; set -euo pipefail is on afterwards.
# Environment: E2E_BUILD (the build folder, default: two levels above this
# file's tests/e2e in build/), E2E_TIMEOUT (seconds per wait, default 15).

set -euo pipefail

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
E2E_BUILD="${E2E_BUILD:-$E2E_DIR/../../build}"
E2E_TIMEOUT="${E2E_TIMEOUT:-15}"
E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/strzalik-e2e.XXXXXX")"
E2E_ARTIFACTS="$E2E_BUILD/artifacts"
E2E_NAME="$(basename "$0" .sh)"
E2E_PIDS=()
mkdir -p "$E2E_ARTIFACTS"

e2e_cleanup() {
  local status=$?
  local i newest_first=()
  # The program and clients before the window manager and the server.
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    newest_first+=("${E2E_PIDS[i]}")
  done
  stop_processes "${newest_first[@]}"
  rm -rf "$E2E_TMP"
  exit "$status"
}
trap e2e_cleanup EXIT

# stop_processes PID...: asks each process to end (SIGTERM), in that order,
# gives them five seconds together, then kills what is left and reaps it: a
# process that ignores the polite signal (a window manager caught
# mid-failure) must not hold a test up.
stop_processes() {
  local pid deadline=$((SECONDS + 5))
  for pid in "$@"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "$@"; do
    while process_running "$pid" && ((SECONDS < deadline)); do sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# process_running PID: the process runs (an ended child stays a zombie until
# waited for, so kill -0 alone would not tell).
process_running() {
  local state
  state="$(ps -o stat= -p "$1" 2>/dev/null)" && [[ "$state" != Z* ]]
}

fail() {
  echo "FAIL: $*" >&2
  if [[ -n "${DISPLAY:-}" ]]; then
    echo "--- windows the window manager lists:" >&2
    wmctrl -l >&2 2>/dev/null || true
  fi
  # A library may tell more of the state it knows (a compositor's layout).
  if declare -F e2e_describe >/dev/null; then
    e2e_describe >&2 2>&1 || true
  fi
  local log
  for log in "$E2E_TMP"/*.out "$E2E_TMP"/*.log; do
    [[ -s "$log" ]] && { echo "--- $(basename "$log"):"; tail -n 20 "$log"; } >&2
  done
  e2e_screenshot "failure" || true
  exit 1
}

# wait_until DESCRIPTION COMMAND...: runs COMMAND until it succeeds or the
# deadline passes (then the test fails with DESCRIPTION).
wait_until() {
  local what="$1"
  shift
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.05
  done
}

# The X servers' socket folder, which every server on the machine shares:
# where none has run yet, the first server makes the folder its own, and a
# server of another user then refuses it (sway's Xwayland runs as nobody,
# KWin's and Xvfb as root). Made as the system makes it: root's, 1777.
x11_socket_dir() {
  local dir=/tmp/.X11-unix
  ((EUID == 0)) || return 0
  [[ ! -L "$dir" ]] || fail "$dir is a symbolic link"
  [[ "$(stat -c %u:%a "$dir" 2>/dev/null)" == 0:1777 ]] && return
  mkdir -p "$dir"
  chown root:root "$dir"
  chmod 1777 "$dir"
}

# private_session_bus FOLDER: a session bus for a compositor and the test
# alone, its socket in FOLDER, which starts no services of its own accord;
# exports its address.
private_session_bus() {
  printf '%s\n' '<busconfig>' '<type>session</type>' "<listen>unix:path=$1/bus</listen>" \
    '<policy context="default"><allow send_destination="*" eavesdrop="true"/>' \
    '<allow eavesdrop="true"/><allow own="*"/></policy>' '</busconfig>' >"$E2E_TMP/bus.conf"
  dbus-daemon --nofork --config-file="$E2E_TMP/bus.conf" >"$E2E_TMP/bus.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_until "the session bus" test -S "$1/bus"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$1/bus"
}

# Starts Xvfb on a display number it picks itself, exports DISPLAY, and with
# "openbox" as argument starts the window manager and waits until it runs.
# E2E_XVFB_ARGS adds arguments of the server (e.g. "-extension XTEST");
# E2E_SCREEN sets its screen (default 1280x1024x24).
e2e_start_x() {
  local fifo="$E2E_TMP/displayfd"
  x11_socket_dir
  mkfifo "$fifo"
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -noreset ${E2E_XVFB_ARGS:-} 3>"$fifo" \
    >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  local number
  read -r -t "$E2E_TIMEOUT" number <"$fifo" || fail "Xvfb did not start"
  export DISPLAY=":$number"
  if [[ "${1:-}" == openbox ]]; then
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_until "openbox" e2e_has_wm
    # Openbox announces itself before its event loop runs, and a window mapped
    # in between can be left unmanaged for good. A request that only the loop
    # answers (the number of desktops, asked again until it is answered) tells
    # when it runs.
    wait_until "openbox's event loop" e2e_wm_answers 2
    wait_until "openbox's event loop" e2e_wm_answers 1
  fi
}

e2e_has_wm() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

e2e_wm_answers() {
  xdotool set_num_desktops "$1"
  [[ "$(xdotool get_num_desktops)" == "$1" ]]
}

# window_by_name NAME: the id of a window that the window manager shows
# under exactly NAME (empty output when there is none). Asked of the window
# manager, so it works on a server without XTEST, where xdotool does not.
window_by_name() {
  # A window that goes away while wmctrl reads it fails the listing; the
  # caller simply asks again.
  local id
  id="$({ wmctrl -l 2>/dev/null || true; } | awk -v name="$1" '{ id = $1; $1 = $2 = $3 = ""; if (substr($0, 4) == name) { print id; exit } }')"
  [[ -n "$id" ]] || id="$(unmanaged_window_by_name "$1")"
  echo "$id"
}

# The pad over a full-screen window lies outside the window manager, and
# without an EWMH manager every window is found this way: a mapped window with
# that name, a child of the root (override-redirect while a manager runs) or,
# under a manager that announces nothing (twm), inside its frame.
unmanaged_window_by_name() {
  local id listing=-children
  e2e_has_wm || listing=-tree
  for id in $(xwininfo -root "$listing" 2>/dev/null | awk -v q="\"$1\":" 'index($0, " " q " ") { print $1 }'); do
    if is_viewable "$id" && { is_unmanaged "$id" || ! e2e_has_wm; }; then
      echo "$id"
      return
    fi
  done
}

is_unmanaged() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'
}

is_viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# is_iconic WINDOW: the window manager has minimized the window (WM_STATE).
is_iconic() {
  xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'
}

# root_child WINDOW: the child of the root that is or holds the window (a
# window manager's frame around a client).
root_child() {
  local window="$1" info
  while info="$(xwininfo -children -id "$window" 2>/dev/null)" &&
    ! grep -q '^ *Parent window id: .*(the root window)' <<<"$info"; do
    window="$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")"
  done
  [[ -n "$info" ]] && echo "$window"
}

# x_stacked_over A B: the X server stacks window A, or the frame holding it,
# above B's (xwininfo lists the root's children topmost first).
x_stacked_over() {
  local a b w
  a="$(root_child "$1")" && b="$(root_child "$2")" || return 1
  for w in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    ((w == a)) && return 0
    ((w == b)) && return 1
  done
  return 1
}

# no_window NAME: the window manager lists no window of that name. (A wait
# must call a function: a "$(...)" in wait_until's arguments is read once.)
no_window() {
  [[ -z "$(window_by_name "$1")" ]]
}

# wait_window NAME: waits for the window and prints its id.
wait_window() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) id=""
  while [[ -z "$id" ]]; do
    ((SECONDS < deadline)) || fail "timed out waiting for window \"$1\""
    id="$(window_by_name "$1")"
    [[ -n "$id" ]] || sleep 0.05
  done
  echo "$id"
}

# wait_pad: waits until the pad is mapped and prints its id. A change of the
# stay-on-top style gives the pad a new window, so tests ask again afterwards.
wait_pad() {
  local pad
  pad="$(wait_window "Strzalik 2.1")"
  wait_until "the pad to be mapped" is_viewable "$pad"
  echo "$pad"
}

# xprop_value WINDOW PROPERTY: the property's value as xprop prints it after
# " = " (or ": " for structured ones), empty when it is not set.
xprop_value() {
  xprop -id "$1" "$2" 2>/dev/null | sed -n -e 's/^[^=]* = //p' -e 's/^[^:]*:$//p'
}

# start_receiver [--fullscreen|--pointer-focus] [TITLE]: starts the X key
# receiver (keyreceiver.c tells what the options do) and waits until its
# window is mapped and, unless it waits for the pointer, has the focus. Its
# lines go to $E2E_TMP/<title>.out. Sets RECEIVER_OUT, RECEIVER_PID and
# RECEIVER_WINDOW.
start_receiver() {
  local option=()
  if [[ "${1:-}" == --* ]]; then
    option=("$1")
    shift
  fi
  local title="${1:-keyreceiver}"
  RECEIVER_OUT="$E2E_TMP/$title.out"
  "$E2E_BUILD/tests/e2e/keyreceiver" "${option[@]}" "$title" >"$RECEIVER_OUT" 2>&1 &
  RECEIVER_PID=$!
  E2E_PIDS+=($!)
  wait_until "$title's window" grep -q '^window ' "$RECEIVER_OUT"
  RECEIVER_WINDOW="$(sed -n 's/^window //p' "$RECEIVER_OUT")"
  wait_until "$title to be mapped" is_viewable "$RECEIVER_WINDOW"
  [[ "${option[*]}" == --pointer-focus ]] || wait_until "$title to take the focus" grep -qx focusin "$RECEIVER_OUT"
}

# start_native_receiver [--fullscreen]: the native Wayland window that
# records its keys (wlreceiver.c); waits until it has the focus, and full
# screen, until the compositor has made it so. Its lines go to WL_OUT; sets
# WL_PID.
start_native_receiver() {
  WL_OUT="$E2E_TMP/wlreceiver.out"
  if [[ "${1:-}" == --fullscreen ]]; then
    WLRECEIVER_FULLSCREEN=1 "$E2E_BUILD/tests/e2e/wlreceiver" native-receiver >"$WL_OUT" 2>&1 &
  else
    "$E2E_BUILD/tests/e2e/wlreceiver" native-receiver >"$WL_OUT" 2>&1 &
  fi
  WL_PID=$!
  E2E_PIDS+=("$WL_PID")
  wait_until "the native receiver to take the focus" grep -qx focusin "$WL_OUT"
  [[ "${1:-}" != --fullscreen ]] || wait_until "the native receiver full screen" native_full_screen
}

# The native receiver's last word on its state is that it is full screen.
native_full_screen() {
  [[ "$(grep -x 'fullscreen\|windowed' "$WL_OUT" | tail -n 1)" == fullscreen ]]
}

# start_slide_show COLOUR...: feh, a real program the pad serves, shows a
# picture of each colour (ImageMagick's names) full screen, in that order,
# with the title "slide N of M" for the N-th; waits for its window. Sets
# SHOW_PID and SHOW_WINDOW.
start_slide_show() {
  local pictures="$E2E_TMP/pictures" width height i=0 colour
  read -r width height < <(xdotool getdisplaygeometry)
  rm -rf "$pictures"
  mkdir -p "$pictures"
  # feh orders a folder's files by name.
  for colour in "$@"; do
    i=$((i + 1))
    convert -size "${width}x$height" "xc:$colour" "$pictures/$i.png"
  done
  feh --fullscreen --title "slide %u of %l" "$pictures" >"$E2E_TMP/feh.log" 2>&1 &
  SHOW_PID=$!
  E2E_PIDS+=($!)
  wait_until "the slide show's window" slide_show_mapped
}

# Sets SHOW_WINDOW once feh's window is mapped. Looked up among all windows:
# managers that list no clients (i3) would hide it from window_by_name.
slide_show_mapped() {
  SHOW_WINDOW="$(xdotool search --onlyvisible --name '^slide 1 of ' 2>/dev/null | head -n 1)"
  [[ -n "$SHOW_WINDOW" ]]
}

# slide_is N: the slide show shows its N-th picture.
slide_is() {
  [[ "$(xprop_value "$SHOW_WINDOW" WM_NAME)" == "\"slide $1 of "* ]]
}

# Both receivers print a line "key NAME" for each key. FILE below is one's
# output; KEYS a list of names, each followed by a space.

# received_keys FILE: the keys received so far, one name per line.
received_keys() {
  sed -n 's/^key //p' "$1"
}

# keys_are FILE KEYS: the keys received so far are exactly KEYS, in order.
keys_are() {
  [[ "$(received_keys "$1" | tr '\n' ' ')" == "$2" ]]
}

# key_count FILE: how many keys were received so far.
key_count() {
  received_keys "$1" | wc -l
}

# keys_above FILE N: more than N keys were received.
keys_above() {
  (($(key_count "$1") > $2))
}

# last_key_is FILE NAME: the key received last is NAME.
last_key_is() {
  [[ "$(received_keys "$1" | tail -n 1)" == "$2" ]]
}

# repeats_at_least FILE SKIP NAME N: after the first SKIP keys, NAME came at
# least N times (a hold's repeats).
repeats_at_least() {
  (($(received_keys "$1" | tail -n +$(($2 + 1)) | grep -cx "$3") >= $4))
}

# Copies the program into its own folder (the settings file lies beside the
# executable). Sets PROGRAM and SETTINGS.
prepare_program() {
  mkdir -p "$E2E_TMP/app"
  cp "$E2E_BUILD/strzalik" "$E2E_TMP/app/strzalik"
  PROGRAM="$E2E_TMP/app/strzalik"
  SETTINGS="$E2E_TMP/app/strzalik.ini"
}

# write_settings LINE...: a settings file of section MainForm with the lines
# key=value. The two keys that would make the program ask at exit or write
# the file are off unless the lines name them: PytajCzyWychodzic=0,
# ZapamietywacUstawienia=0.
write_settings() {
  local lines=("$@") key
  for key in PytajCzyWychodzic ZapamietywacUstawienia; do
    [[ " $* " == *" $key="* ]] || lines+=("$key=0")
  done
  {
    echo "[MainForm]"
    printf '%s\n' "${lines[@]}"
  } >"$SETTINGS"
}

# settings_complete: the settings file holds, as lines key=value, each of
# the 16 keys the program saves.
settings_complete() {
  (($(settings_keys) == 16))
}

# start_pad LINE...: the program prepared with a settings file of these lines
# (write_settings) and started; waits for the pad. Sets pad, its window.
start_pad() {
  prepare_program
  write_settings "$@"
  start_program
  pad="$(wait_pad)"
}

# Starts the prepared program in the background. Sets PROGRAM_PID; its output
# goes to $E2E_TMP/program.out.
start_program() {
  "$PROGRAM" >"$E2E_TMP/program.out" 2>&1 &
  PROGRAM_PID=$!
  E2E_PIDS+=("$PROGRAM_PID")
}

# True while the program runs.
program_running() {
  process_running "$PROGRAM_PID"
}

program_ended() {
  ! program_running
}

# wait_exit: waits for the program to end and sets PROGRAM_STATUS.
wait_exit() {
  wait_until "the program to end" program_ended
  PROGRAM_STATUS=0
  wait "$PROGRAM_PID" || PROGRAM_STATUS=$?
}

# wait_exit_ok: waits for the program to end, which it must with status 0.
wait_exit_ok() {
  wait_exit
  ((PROGRAM_STATUS == 0)) || fail "the program ended with status $PROGRAM_STATUS"
}

# Asks the window manager to close the window (_NET_CLOSE_WINDOW), as its
# close button would.
close_window() {
  wmctrl -i -c "$1"
}

# close_pad PAD: a click on the close box of the pad's own title bar, as the
# user closes it (held on top, the pad lies outside the window manager, which
# cannot close it).
close_pad() {
  click_pad "$1" close
}

# close_pad_confirmed PAD: close_pad, and Yes (Enter) to the question that
# follows.
close_pad_confirmed() {
  close_pad "$1"
  press_in "$(wait_window Confirm)" Return
}

window_width() {
  xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'
}

window_height() {
  xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'
}

# e2e_screenshot LABEL: the whole screen into build/artifacts/.
e2e_screenshot() {
  [[ -n "${DISPLAY:-}" ]] || return 0
  import -window root "$E2E_ARTIFACTS/$E2E_NAME-$1.png" 2>/dev/null
}

# window_position WINDOW: "X Y", the window's upper-left corner on the screen.
window_position() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# pad_point "X Y WIDTH HEIGHT" PART: "X Y" of a part of the pad whose outer
# rectangle that is ("0 0 W H" for a point in the pad's window, its place on
# the screen for one on the screen). The pad draws a 3-pixel frame and a
# 19-pixel title bar around its client area, whose 1-pixel border holds the
# arrows: each W/2-15 wide and H-32 high, 4 pixels below the border, the left
# one 5 pixels from the border and the right one from the middle. These are
# logical pixels: with E2E_SCALE set (a whole factor, as Xft.dpi 192 gives 2)
# the pad and every offset are that many times larger on the screen. The
# parts:
#   left, right       the middle of that arrow
#   gap               between the arrows, at the height of their middles
#   icon              the title bar's icon, which opens the window menu
#   caption           the title bar between the icon and its buttons
#   minimize, close   the title bar's buttons, 16 x 14, the close box 2
#                     pixels from the bar's right end, Minimize left of it
#   corner            the corner of the client area that the left arrow
#                     leaves uncovered (a Ctrl+right click there opens the
#                     about box)
pad_point() {
  local x y w h s="${E2E_SCALE:-1}" px py
  read -r x y w h <<<"$1"
  w=$((w / s)) h=$((h / s))
  local arrow_y=$((3 + 19 + 1 + 4 + (h - 32) / 2)) arrow_w=$((w / 2 - 15))
  case "$2" in
    left) px=$((3 + 1 + 5 + arrow_w / 2)) py=$arrow_y ;;
    right) px=$((3 + 1 + w / 2 + arrow_w / 2)) py=$arrow_y ;;
    gap) px=$((w / 2 - 1)) py=$arrow_y ;;
    icon) px=12 py=12 ;;
    caption) px=40 py=12 ;;
    minimize) px=$((w - 31)) py=12 ;;
    close) px=$((w - 13)) py=12 ;;
    corner) px=6 py=34 ;;
    *) fail "pad_point: no part $2" ;;
  esac
  echo "$((x + px * s)) $((y + py * s))"
}

# pad_spot PAD PART: pad_point inside the pad's window, as the X server has it.
pad_spot() {
  pad_point "0 0 $(window_width "$1") $(window_height "$1")" "$2"
}

# pointer_to PAD PART: the pointer onto that part of the pad (XTest).
pointer_to() {
  local x y
  read -r x y < <(pad_spot "$1" "$2")
  xdotool mousemove --window "$1" "$x" "$y"
}

# click_pad PAD PART [BUTTON]: BUTTON (1 unless given) pressed and released at
# once there.
click_pad() {
  pointer_to "$1" "$2"
  xdotool click "${3:-1}"
}

# A key of the test's own through XTest to the focused window: once the
# receiver reports it, every key sent before has been reported as well.
send_marker() {
  xdotool key Home
  wait_until "the marker key" grep -qx "key Home" "$1"
}

# press_in WINDOW KEY: activates the window and types the key into it (the
# key goes to the focus, so a box that closes on it is not looked at again).
press_in() {
  xdotool windowactivate --sync "$1"
  # Active for the window manager is not yet the X input focus; a key sent
  # before the focus arrives would go elsewhere.
  wait_until "the input focus in $1" focus_is "$1"
  xdotool key "$2"
}

# focus_is WINDOW: the X input focus is in the top-level window.
focus_is() {
  local focus
  focus="$(xdotool getwindowfocus 2>/dev/null)" && ((focus == $1))
}

# box_text WINDOW: the text of a Qt message box (Ctrl+C in a message box puts
# its caption, text and buttons on the clipboard). Meant for the first box a
# test copies: the clipboard of a fresh server is empty until then.
box_text() {
  press_in "$1" ctrl+c
  wait_until "the box's text on the clipboard" clipboard_nonempty
  xclip -o -selection clipboard
}

clipboard_nonempty() {
  [[ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]]
}

# How many lines of the form key=value the settings file has.
settings_keys() {
  grep -cE '^[A-Za-z]+=' "$SETTINGS"
}
