#!/usr/bin/env bash
# Under a Wayland compositor, the pad held on top (as by default) over a
# full-screen program, native or Xwayland: the pad lies outside the
# compositor's layout and stays in sight, above the program in what the
# compositor shows (and in the X server's stacking, for an X program); it
# takes no focus from the program when it appears; and a click on an arrow
# gives exactly that arrow's key to the program, which stays full screen and
# keeps the focus. Three cases:
#   a native Wayland program full screen first, then the pad, which appears
#     over it at its place from the settings;
#   the pad first, then feh's slide show, which goes full screen over it: the
#     pad's arrows turn the slides;
#   the key receiver (an X program) full screen first, then the pad;
# its title bar moves it over the native program; a saved place on no output
# brings the pad whole onto the screen; and off top the pad is an ordinary
# window of the compositor's whose click gives its key all the same.
# Usage: wayland_fullscreen.sh sway|kwin|mutter   (headless sway, KWin on a
# virtual output, or headless mutter with GNOME's portal)
COMPOSITOR="$1"
if [[ "$COMPOSITOR" == mutter ]]; then
  source "$(dirname "$0")/wayland/portal_lib.sh"
else
  source "$(dirname "$0")/wayland/${COMPOSITOR}_lib.sh"
fi

# What each start of the program asks of the user before keys reach native
# programs: nothing, except under GNOME.
allow_keys() { :; }
# own_key NAME: a key of the test's own (Home or Right) to the focused window.
own_key() { xdotool key "$1"; }

case "$COMPOSITOR" in
  sway)
    start_compositor() { sway_start; }
    # Through sway's seat, as the user clicks.
    click_arrow() { sway_click_pad "$(outer_geometry "$pad")" "$1"; }
    # pointer_drag X Y DX DY: pressed at X Y, moved by DX DY in ten steps and
    # let go a moment later, as a hand does.
    pointer_drag() {
      local i
      sway_click "$1" "$2" press
      for i in $(seq 1 10); do
        swaymsg seat - cursor set "$(($1 + $3 * i / 10))" "$(($2 + $4 * i / 10))" >/dev/null
      done
      sleep 0.1
      sway_click "$(($1 + $3))" "$(($2 + $4))" release
    }
    pointer_off_pad() { swaymsg seat - cursor set 100 900 >/dev/null; }
    screen_image() { sway_screen_image "$@"; }
    full_screen_focused() { sway_view_is "$1" '.fullscreen_mode == 1 and .focused and .visible'; }
    # Not a view sway lays out (where a full-screen view would hide it).
    outside_layout() { ! sway_view_is "$1" true; }
    ;;
  kwin)
    start_compositor() { kwin_start "$PROGRAM"; }
    # Through XTest on Xwayland, as wayland_kwin.sh clicks (no test client
    # drives KWin's own pointer); the move ends with a step of one pixel, as
    # sway_click's does.
    click_arrow() {
      local x y
      read -r x y < <(pad_point "$(outer_geometry "$pad")" "$1")
      xdotool mousemove "$((x - 1))" "$y" mousemove "$x" "$y" click 1
    }
    pointer_off_pad() { xdotool mousemove 100 900; }
    pointer_drag() {
      local i
      xdotool mousemove "$(($1 - 1))" "$2" mousemove "$1" "$2" mousedown 1
      for i in $(seq 1 10); do xdotool mousemove "$(($1 + $3 * i / 10))" "$(($2 + $4 * i / 10))"; done
      sleep 0.1
      xdotool mouseup 1
    }
    screen_image() { kwin_screen_image "$@"; }
    full_screen_focused() {
      has_state "$1" _NET_WM_STATE_FULLSCREEN && is_active "$1" &&
        [[ "$(outer_geometry "$1")" == "0 0 $(xdotool getdisplaygeometry)" ]]
    }
    outside_layout() { ! in_client_list "$1"; }
    ;;
  mutter)
    start_compositor() {
      mutter_start
      mutter_screen_cast_start
      gnome_portal_start
    }
    # The desktop's dialog at each start, allowed as in wayland_gnome.sh.
    allow_keys() {
      wait_until "the desktop's dialog" portal_dialog shown
      portal_dialog allow || fail "the dialog could not be answered"
      wait_until "the portal's session to start" route_is running
    }
    # Through mutter's seat; the move ends with a step of one pixel.
    click_arrow() {
      local x y
      read -r x y < <(pad_point "$(outer_geometry "$pad")" "$1")
      mutter_input move "$((x - 1))" "$y"
      mutter_click "$x" "$y"
    }
    pointer_off_pad() { mutter_input move 100 700; }
    pointer_drag() {
      local i
      mutter_click "$1" "$2" press
      # Relative steps: a move to a point goes by the screen's corner.
      for i in $(seq 1 10); do mutter_input by "$(($3 / 10))" "$(($4 / 10))"; done
      sleep 0.1
      mutter_input release
    }
    # Through mutter's seat as well: XTest's keys on its Xwayland are not
    # always delivered after the portal's.
    own_key() {
      case "$1" in
        Home) mutter_input tap 0xff50 ;;
        Right) mutter_input tap 0xff53 ;;
      esac
    }
    screen_image() { mutter_screen_image "$@"; }
    full_screen_focused() {
      has_state "$1" _NET_WM_STATE_FULLSCREEN && is_active "$1" &&
        [[ "$(outer_geometry "$1")" == "0 0 $(xdotool getdisplaygeometry)" ]]
    }
    outside_layout() { ! in_client_list "$1"; }
    ;;
  *) fail "no compositor $COMPOSITOR" ;;
esac

# program_has_focus WINDOW: the program's window is full screen and focused,
# as the compositor has it and as the X server does.
program_has_focus() {
  full_screen_focused "$1" && focus_is "$1"
}

# A Home key of the test's own, once the receiver has reported it: every key
# sent before has been reported as well.
own_marker() {
  local before
  before="$(grep -cx "key Home" "$RECEIVER_OUT" || true)"
  own_key Home
  wait_until "the marker key" marker_seen "$((before + 1))"
}
marker_seen() {
  (($(grep -cx "key Home" "$RECEIVER_OUT") >= $1))
}

native_focused() {
  [[ "$(grep -x 'focus\(in\|out\)' "$WL_OUT" | tail -n 1)" == focusin ]]
}

# typed WINDOW TYPE: the window's _NET_WM_WINDOW_TYPE is TYPE alone (UTILITY,
# NORMAL), the type a compositor gives or denies the focus by.
typed() {
  [[ "$(xprop_value "$1" _NET_WM_WINDOW_TYPE)" == "_NET_WM_WINDOW_TYPE_$2" ]]
}

# pad_over [X_WINDOW]: the pad (looked up anew: it may take a new window)
# lies outside the compositor's layout, typed a utility window, above the X
# window in the X server's stacking, and the compositor shows at its place
# the pad's own picture. The pointer is off the pad, which would light an
# arrow.
pad_over() {
  pad="$(window_by_name "Strzalik 2.1")"
  [[ -n "$pad" ]] && is_viewable "$pad" && is_unmanaged "$pad" && outside_layout "$pad" &&
    typed "$pad" UTILITY &&
    { [[ -z "${1:-}" ]] || x_stacked_over "$pad" "$1"; } &&
    shows_pad
}

# The compositor shows at the pad's place the pad's own picture.
shows_pad() {
  window_image "$pad" "$E2E_TMP/pad.png" &&
    screen_image "$(outer_geometry "$pad")" "$E2E_TMP/shown.png" &&
    images_alike "$E2E_TMP/pad.png" "$E2E_TMP/shown.png"
}

# keep_screen LABEL: what the compositor shows, among the run's artifacts.
keep_screen() {
  screen_image "0 0 $(xdotool getdisplaygeometry)" "$E2E_ARTIFACTS/$E2E_NAME-$COMPOSITOR-$1.png" ||
    true
}

prepare_program
write_settings x=400 y=300 szerokosc=300 wysokosc=150
start_compositor
export QT_LOGGING_RULES="strzalik.*=true"

# A native program full screen first; the pad appears over it, at its place.
start_native_receiver --fullscreen
start_program
allow_keys
pointer_off_pad
wait_until "the pad in sight over the native program" pad_over
# sway makes the focused window's keyboard leave and enter again once, as the
# program's virtual keyboard joins the seat at its start, and GNOME's dialog
# takes the focus while it asks; from then on the program keeps the focus.
wait_until "the native program's focus" native_focused
settled="$(wc -l <"$WL_OUT")"
[[ "$(outer_geometry "$pad")" == "400 300 300 150" ]] ||
  fail "the pad lies at $(outer_geometry "$pad"), not at its place"
keep_screen native
expected=""
for arrow in left right right left; do
  click_arrow "$arrow"
  expected+="${arrow^} "
  wait_until "the keys $expected" keys_are "$WL_OUT" "$expected"
done
! grep -qx 'focusout\|windowed' < <(tail -n +$((settled + 1)) "$WL_OUT") ||
  fail "the native program lost the focus or its full screen: $(tail -n +$((settled + 1)) "$WL_OUT" | tr '\n' ' ')"
pointer_off_pad
wait_until "the pad in sight over the native program after the clicks" pad_over
# Its title bar moves it there, the way the pointer went, and the program
# keeps the focus.
read -r x y < <(pad_point "$(outer_geometry "$pad")" caption)
pointer_drag "$x" "$y" 60 40
# Within a step of the end: under load the compositor's last motion may come
# after the release.
moved() {
  local x y
  read -r x y _ <<<"$(outer_geometry "$(window_by_name "Strzalik 2.1")")"
  ((x >= 454 && x <= 466 && y >= 334 && y <= 346))
}
wait_until "the pad dragged to about 460,340 (at $(outer_geometry "$pad"))" moved
pointer_off_pad
wait_until "the pad in sight over the native program after the drag" pad_over
! grep -qx 'focusout\|windowed' < <(tail -n +$((settled + 1)) "$WL_OUT") ||
  fail "the native program lost the focus or its full screen at the drag"
stop_processes "$PROGRAM_PID" "$WL_PID"

# The pad first; feh's slide show of five pictures goes full screen over it.
start_program
pad="$(wait_pad)"
allow_keys
start_slide_show red lime blue yellow purple
ask_full_screen "$SHOW_WINDOW"
wait_until "the slide show full screen with the focus" program_has_focus "$SHOW_WINDOW"
pointer_off_pad
wait_until "the pad in sight over the slide show" pad_over "$SHOW_WINDOW"
program_has_focus "$SHOW_WINDOW" || fail "the slide show lost the focus as the pad came over it"
keep_screen slides
for step in "right 2" "right 3" "left 2"; do
  click_arrow "${step% *}"
  wait_until "the ${step% *} arrow to turn to slide ${step#* }" slide_is "${step#* }"
done
# A key of the test's own turns one slide on from there: no other key came.
own_key Right
wait_until "the test's own key to turn to slide 3" slide_is 3
pointer_off_pad
wait_until "the slide show full screen with the focus after the clicks" program_has_focus "$SHOW_WINDOW"
wait_until "the pad in sight over the slide show after the clicks" pad_over "$SHOW_WINDOW"
stop_processes "$PROGRAM_PID" "$SHOW_PID"

# The receiver full screen first; the pad appears over it.
start_receiver --fullscreen fullscreen
ask_full_screen "$RECEIVER_WINDOW"
wait_until "the receiver full screen with the focus" program_has_focus "$RECEIVER_WINDOW"
# The receiver may report a loss of the focus while the compositor maps it;
# the marker, reported after all that, shows where its settled state begins.
own_marker
settled="$(wc -l <"$RECEIVER_OUT")"
expected="Home "
start_program
if [[ "$COMPOSITOR" == mutter ]]; then
  # GNOME's dialog has the focus while it asks: settled again once it is gone.
  allow_keys
  wait_until "the receiver's focus after the desktop's dialog" program_has_focus "$RECEIVER_WINDOW"
  own_marker
  settled="$(wc -l <"$RECEIVER_OUT")"
  expected+="Home "
fi
pointer_off_pad
wait_until "the pad in sight over the receiver" pad_over "$RECEIVER_WINDOW"
keep_screen receiver
for arrow in right right left; do
  click_arrow "$arrow"
  expected+="${arrow^} "
  wait_until "the keys $expected" keys_are "$RECEIVER_OUT" "$expected"
done
own_marker
keys_are "$RECEIVER_OUT" "${expected}Home " ||
  fail "the receiver got: $(received_keys "$RECEIVER_OUT" | tr '\n' ' ')"
! grep -qx focusout < <(tail -n +$((settled + 1)) "$RECEIVER_OUT") ||
  fail "the receiver lost the focus after it was mapped"
program_has_focus "$RECEIVER_WINDOW" || fail "the receiver is no longer full screen with the focus"
pointer_off_pad
wait_until "the pad in sight over the receiver after the clicks" pad_over "$RECEIVER_WINDOW"
program_running || fail "the program ended"
stop_processes "$PROGRAM_PID" "$RECEIVER_PID"

# A place on no output (a monitor gone): the pad comes whole onto the screen.
write_settings x=5000 y=-3000 szerokosc=300 wysokosc=150
start_program
pad="$(wait_pad)"
whole_on_screen() {
  local x y w h sw sh
  read -r x y w h <<<"$(outer_geometry "$pad")"
  read -r sw sh < <(xdotool getdisplaygeometry)
  ((x >= 0 && y >= 0 && x + w <= sw && y + h <= sh))
}
wait_until "the pad whole on the screen (at $(outer_geometry "$pad"))" whole_on_screen
stop_processes "$PROGRAM_PID"

# Off top the pad is an ordinary window of the compositor's, typed normal,
# and a click on an arrow gives its key to the program the user works in,
# which has the focus afterwards.
write_settings x=400 y=300 szerokosc=300 wysokosc=150 NaWierzchu=0
start_native_receiver
start_program
pad="$(wait_pad)"
allow_keys
managed_pad() { ! outside_layout "$pad" && ! is_unmanaged "$pad" && typed "$pad" NORMAL; }
wait_until "the pad a managed window" managed_pad
wait_until "the native program's focus" native_focused
click_arrow right
wait_until "the Right key" keys_are "$WL_OUT" "Right "
wait_until "the native program's focus after the click" native_focused
echo "$COMPOSITOR: the pad in sight over full-screen native and Xwayland programs, dragged by its title bar; its keys, each click one, arrived there; from no output it came whole onto the screen; off top a managed window at $(outer_geometry "$pad")"
