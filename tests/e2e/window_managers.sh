#!/usr/bin/env bash
# The pad under one window manager from Debian's packages (or none), started
# once for the script; one short scenario for what that manager does unlike
# the others:
#   fullscreen      (openbox, fluxbox, icewm, i3, xfwm4, marco, metacity,
#                   awesome, twm, jwm, none) a focused full-screen client does not cover the
#                   pad held on top: the pad is in sight, its arrow's key
#                   reaches the client, and so does a click on the client,
#                   after which the pad is still in sight.
#   click_and_type  (awesome, twm, none) a click on an arrow, reached straight
#                   from the window the user was in, gives one key there, and a
#                   letter typed next arrives there as well; so does a click
#                   reached across the pad's own surface.
#   pointer_free    (awesome) with a full-screen client active, a click on the
#                   pad over it leaves the pointer free to move: awesome's
#                   button grabs on the window it managed stay when it lets
#                   the window go, and froze the pointer at such a click.
#   slideshow       (openbox, i3, awesome, twm, none) feh shows pictures full
#                   screen; the pad's arrows turn them, forth and back.
#   drag            (jwm, none) a drag of the title bar moves a pad that the
#                   manager cannot move for it.
#   taskbar         (openbox) with the taskbar option on, the pad on top is
#                   an ordinary managed window in the stay-on-top state, in the
#                   manager's client list, and its Minimize makes it iconic;
#                   over a full-screen client it leaves the manager, in sight;
#                   its Minimize there makes it an iconic managed window with
#                   its taskbar entry, restored over the client, in sight; it
#                   comes back, at the same place, when the client ends.
#   modal           (openbox) while the about box is open the pad, the same
#                   window, is an ordinary managed one without the stay-on-top
#                   state; after OK it is on top again and in sight (over
#                   the full-screen client, in a new window outside the
#                   manager).
# Usage: window_managers.sh WM SCENARIO...
source "$(dirname "$0")/win_lib.sh"

WM="$1"
shift

start_window_manager() {
  # Managers that keep files in the home folder keep them in the test's own
  # (xfwm4 reads its defaults through it, and keeps nothing).
  if [[ "$WM" != xfwm4 ]]; then
    export HOME="$E2E_TMP/home"
    mkdir -p "$HOME"
  fi
  case "$WM" in
    none) return ;;
    i3)
      printf 'font pango:monospace 8\n' >"$E2E_TMP/i3.conf"
      i3 -c "$E2E_TMP/i3.conf" >"$E2E_TMP/wm.log" 2>&1 &
      ;;
    twm)
      # Windows placed where they ask, not by a click of the user's; the
      # server's built-in font, as Xvfb has no "variable", twm's default.
      printf '%s\n' RandomPlacement 'UsePPosition "on"' 'TitleFont "fixed"' 'ResizeFont "fixed"' \
        'MenuFont "fixed"' 'IconFont "fixed"' 'IconManagerFont "fixed"' >"$E2E_TMP/twmrc"
      twm -f "$E2E_TMP/twmrc" >"$E2E_TMP/wm.log" 2>&1 &
      ;;
    xfwm4)
      # It reads its settings through D-Bus (xfconf), from a bus of its own.
      dbus-run-session -- xfwm4 --compositor=off >"$E2E_TMP/wm.log" 2>&1 &
      ;;
    *) "$WM" >"$E2E_TMP/wm.log" 2>&1 & ;;
  esac
  E2E_PIDS+=($!)
  WM_PID=$!
  if [[ "$WM" == xfwm4 ]]; then
    # Ended before the session, which then ends its bus.
    local session=$!
    wait_until "xfwm4 in its session" pgrep -P "$session" -x xfwm4
    WM_PID="$(pgrep -P "$session" -x xfwm4)"
    E2E_PIDS+=("$WM_PID")
  fi
  # twm announces nothing; the scenarios wait for its frame around a window.
  [[ "$WM" == twm ]] && return
  wait_until "$WM" e2e_has_wm
}

# Ends the window manager before the exit trap ends the rest (one that
# lingers over SIGTERM, fluxbox at times, is killed after the deadline).
stop_window_manager() {
  [[ -z "${WM_PID:-}" ]] || stop_processes "$WM_PID"
}

# is_framed WINDOW: a window manager has put the window into a frame.
is_framed() {
  ! xwininfo -tree -id "$1" | grep -q 'Parent window id: .*(the root window)'
}

# screen_colours W H X Y: the colours in that rectangle of the screen, as
# #RRGGBB lines. Read from the root with what lies on it, as shown: reading
# x:root instead, ImageMagick reads some windows (the pad's) on their own,
# covered parts included, which come out black.
screen_colours() {
  xwd -root -silent | convert xwd:- -crop "$1x$2+$3+$4" -depth 8 -unique-colors txt:- 2>/dev/null |
    grep -o '#[0-9A-F]\{6\}'
}

# client_shows X Y: the full-screen client's own white (an 8-pixel square of
# it, which the root's black and white weave never is) at that point.
client_shows() {
  [[ "$(screen_colours 8 8 "$1" "$2")" == "#FFFFFF" ]]
}

# The full-screen client is where it will stay: in the full-screen state,
# covering the screen (twm keeps neither, and frames it where it likes), the
# active window at the top of the manager's stacking list (where it lists it:
# i3 does not), and drawn, its pixels in sight away from the pad. Only then can the pad
# be judged: a manager maps the client in the normal layer, below a pad that
# stays above, and stacks it over that layer only once it has the focus.
client_full_screen() {
  if [[ "$WM" != twm && "$WM" != none ]]; then
    has_state "$RECEIVER_WINDOW" _NET_WM_STATE_FULLSCREEN || return 1
    is_active "$RECEIVER_WINDOW" || return 1
    local stacking
    stacking="$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*')"
    ! grep -qx "$RECEIVER_WINDOW" <<<"$stacking" || [[ "$(tail -1 <<<"$stacking")" == "$RECEIVER_WINDOW" ]] ||
      return 1
  fi
  # twm ignores the state; awesome's default placement rule keeps a client
  # that asks for it before mapping below its bar.
  if [[ "$WM" != twm && "$WM" != awesome ]]; then
    [[ "$(outer_geometry "$RECEIVER_WINDOW")" == "0 0 $(xdotool getdisplaygeometry)" ]] || return 1
  fi
  client_shows 900 900
}

# The pad's caption bar at the pad's place (below the manager's own title
# bar, where one draws it) in sight: its gradient and the title's letters
# give a strip of it many colours, where the client shows only its white and
# the root its black and white weave. The pad is looked up anew: leaving the
# manager it takes a new window.
pad_in_sight() {
  local x y
  pad="$(window_by_name "Strzalik 2.1")"
  [[ -n "$pad" ]] || return 1
  read -r x y < <(window_position "$pad")
  (($(screen_colours 80 8 $((x + 20)) $((y + 5)) | wc -l) >= 3))
}

# start_pad_here LINE...: the pad at PAD_X,PAD_Y, large for easy aim, with
# the settings' lines given.
start_pad_here() {
  start_pad "x=$PAD_X" "y=$PAD_Y" szerokosc=300 wysokosc=150 "$@"
}

key_received() {
  received_keys "$RECEIVER_OUT" | grep -qx "$1"
}

fullscreen() {
  PAD_X=400 PAD_Y=300
  start_pad_here
  start_full_screen_client fullscreen
  wait_until "the pad in sight over the full-screen client" pad_in_sight
  e2e_screenshot "$WM-fullscreen"
  # Where the client lies: at the screen's corner when it is full screen, in
  # twm's frame otherwise.
  read -r cx cy < <(window_position "$RECEIVER_WINDOW")
  # From the client across the pad's surface to the arrow, as a hand goes:
  # the pad notes the foreground window on its surface (the straight way onto
  # an arrow is click_and_type's and slideshow's).
  xdotool mousemove 900 900
  pointer_to "$pad" gap
  click_pad "$pad" left
  wait_until "the Left key in the full-screen client" key_received Left
  xdotool mousemove 900 900 click 1
  wait_until "the click in the full-screen client" grep -qx "button 1 $((900 - cx)) $((900 - cy))" "$RECEIVER_OUT"
  wait_until "the pad in sight after the click" pad_in_sight
  # twm moves the focus to the pointer's window and to nowhere on the pad,
  # whose hand-back gives it back: there the key above tells.
  if [[ "$WM" != twm ]] && grep -qx focusout "$RECEIVER_OUT"; then
    fail "the full-screen client lost the focus"
  fi
  echo "$WM: the pad stays in sight over a full-screen client and its key arrives there"
}

pointer_free() {
  PAD_X=400 PAD_Y=300
  start_pad_here
  start_full_screen_client slides
  wait_until "the pad in sight over the full-screen client" pad_in_sight
  click_pad "$pad" left
  xdotool mousemove 100 100
  wait_until "the pointer to move after the click" \
    bash -c '[[ "$(xdotool getmouselocation)" == "x:100 y:100 "* ]]'
  echo "$WM: the pointer moves freely after a click where the pad is"
}

# The pad's first use with a real program: a full-screen slide show in feh,
# three pictures of one colour each, turned by the pad's arrows. The pointer
# rests on the picture, then goes straight to an arrow.
slideshow() {
  PAD_X=400 PAD_Y=300
  # Without a manager the focus would stay with an earlier scenario's client
  # that took it.
  if [[ -n "${RECEIVER_WINDOW:-}" ]]; then
    stop_processes "$RECEIVER_PID"
    unset RECEIVER_WINDOW
  fi
  start_pad_here
  start_slide_show red lime blue
  local width height
  read -r width height < <(xdotool getdisplaygeometry)
  SHOW_X=$((width * 3 / 4)) SHOW_Y=$((height * 3 / 4))
  wait_until "the first picture" picture_is "#FF0000"
  wait_until "the pad in sight over the slide show" pad_in_sight
  local step
  for step in "right #00FF00" "right #0000FF" "left #00FF00"; do
    xdotool mousemove "$SHOW_X" "$SHOW_Y"
    sleep 0.2
    click_pad "$pad" "${step% *}"
    wait_until "the ${step% *} arrow to turn to ${step#* }" picture_is "${step#* }"
  done
  e2e_screenshot "$WM-slideshow"
  stop_processes "$SHOW_PID"
  echo "$WM: the pad turned the pictures of a full-screen slide show"
}

# picture_is COLOUR: the slide show shows that colour away from the pad.
picture_is() {
  [[ "$(screen_colours 8 8 "$SHOW_X" "$SHOW_Y")" == "$1" ]]
}

click_and_type() {
  PAD_X=500 PAD_Y=300
  start_pad_here
  # The user's window takes no focus of its own: under twm and without a
  # manager the focus follows the pointer, which is now on the window and
  # then on the pad.
  start_receiver --pointer-focus typing
  [[ "$WM" != twm ]] || wait_until "twm's frame around the window" is_framed "$RECEIVER_WINDOW"
  read -r rx ry < <(window_position "$RECEIVER_WINDOW")
  xdotool mousemove $((rx + 100)) $((ry + 100)) click 1
  # Straight onto the arrow, as a quick hand goes: no move over the pad's own
  # surface told it where the user works, so the press itself must.
  click_pad "$pad" right
  wait_until "the Right key in the window the user was in" key_received Right
  xdotool type a
  wait_until "the letter typed next" key_received a
  # Back in the window, then across the pad's surface between the arrows,
  # where the pad notes the window the user was in.
  xdotool mousemove $((rx + 100)) $((ry + 100))
  pointer_to "$pad" gap
  click_pad "$pad" left
  wait_until "the Left key in the window the user was in" key_received Left
  keys_are "$RECEIVER_OUT" "Right a Left " ||
    fail "the window received: $(received_keys "$RECEIVER_OUT" | tr '\n' ' ')"
  program_running || fail "the program ended"
  echo "$WM: each click gave one key in the window the user was in, and the letter followed the first"
}

drag() {
  PAD_X=300 PAD_Y=600
  # Not on top: an ordinary window, which a manager would move if it could.
  start_pad_here NaWierzchu=0
  read -r x0 y0 < <(window_position "$pad")
  pointer_to "$pad" caption
  xdotool mousedown 1
  xdotool mousemove_relative --sync 40 -30
  xdotool mousemove_relative --sync 20 -20 mouseup 1
  moved() { [[ "$(window_position "$pad")" == "$((x0 + 60)) $((y0 - 50))" ]]; }
  wait_until "the pad moved by the drag" moved
  program_running || fail "the program ended"
  echo "$WM: the title bar's drag moved the pad from $x0,$y0 to $(window_position "$pad")"
}

pad_on_top() {
  is_viewable "$pad" && has_state "$pad" _NET_WM_STATE_ABOVE
}

pad_managed_on_top() {
  ! is_unmanaged "$pad" && in_client_list "$pad" && pad_on_top
}

pad_over_full_screen() {
  pad_in_sight && is_unmanaged "$pad" && ! in_client_list "$pad"
}

taskbar() {
  PAD_X=400 PAD_Y=300
  start_pad_here PokazNaPasku=1
  wait_until "the pad managed, on top, in the client list" pad_managed_on_top
  ! has_state "$pad" _NET_WM_STATE_SKIP_TASKBAR || fail "the pad is kept off the taskbar"
  click_pad "$pad" minimize
  wait_until "the pad minimized" is_iconic "$pad"
  # Restored as a taskbar does it: an activation.
  wmctrl -i -a "$pad"
  wait_until "the pad restored" pad_managed_on_top
  start_full_screen_client fullscreen
  wait_until "the pad outside the manager, in sight over the full-screen client" pad_over_full_screen
  [[ "$(window_position "$pad")" == "$PAD_X $PAD_Y" ]] ||
    fail "the pad moved to $(window_position "$pad") leaving the manager"
  # Outside the manager nobody iconifies it: it goes back to the manager.
  click_pad "$pad" minimize
  wait_until "the pad minimized over the full-screen client" is_iconic "$pad"
  in_client_list "$pad" || fail "the minimized pad has no taskbar entry"
  wmctrl -i -a "$pad"
  wait_until "the pad restored, in sight over the full-screen client" pad_over_full_screen
  stop_processes "$RECEIVER_PID"
  unset RECEIVER_WINDOW
  wait_until "the pad managed again once the full-screen client is gone" pad_managed_on_top
  [[ "$(window_position "$pad")" == "$PAD_X $PAD_Y" ]] ||
    fail "the pad moved to $(window_position "$pad") coming back to the manager"
  echo "$WM: the pad on top has its taskbar entry and Minimize, and leaves the manager only over full screen"
}

modal() {
  PAD_X=400 PAD_Y=300
  start_pad_here
  [[ -n "${RECEIVER_WINDOW:-}" ]] || start_full_screen_client fullscreen
  wait_until "the pad in sight" pad_in_sight
  local box
  box="$(open_about_box "$pad")"
  wait_until "the pad set aside while the box is open" pad_set_aside "$pad"
  e2e_screenshot "$WM-modal"
  close_about_box "$box"
  # Over the full-screen client it leaves the manager again, in a new window.
  wait_until "the pad in sight again" pad_in_sight
  wait_until "the pad on top again" pad_on_top
  echo "$WM: the pad was set aside while the about box was open and is on top again"
}

# start_full_screen_client TITLE: the key receiver full screen; waits until
# it is where it will stay (client_full_screen).
start_full_screen_client() {
  start_receiver --fullscreen "$1"
  wait_until "$1 full screen, in sight" client_full_screen
}

e2e_start_x
start_window_manager
for scenario in "$@"; do
  "$scenario"
  kill "$PROGRAM_PID"
  wait_exit
done
stop_window_manager
