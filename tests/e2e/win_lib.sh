# Helpers of the tests of the pad window, the configuration dialog and the
# about box: the pad's window menu, its X properties and geometry, and images
# of windows taken from the screen. Sources lib.sh.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# outer_geometry WINDOW: "X Y WIDTH HEIGHT" of the window on the screen.
outer_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^  Width:/ {w = $NF} /^  Height:/ {h = $NF} END {print x, y, w, h}'
}

# pad_geometry_is "X Y WIDTH HEIGHT": the pad (looked up by name, as its
# window may have been created anew) has that geometry.
pad_geometry_is() {
  local pad
  pad="$(window_by_name "Strzalik 2.1")"
  [[ -n "$pad" ]] && [[ "$(outer_geometry "$pad")" == "$1" ]]
}

# pad_opacity WINDOW: the opacity 0..255 that _NET_WM_WINDOW_OPACITY holds
# (Qt writes opacity * 0xffffffff, so 128 is 0x80808080), or "none" when the
# property is absent, which is how Qt shows a fully opaque window.
pad_opacity() {
  local raw
  raw="$(xprop_value "$1" _NET_WM_WINDOW_OPACITY)"
  if [[ -z "$raw" ]]; then
    echo none
  else
    echo $(((raw * 255 + 0x7fffffff) / 0xffffffff))
  fi
}

opacity_is() {
  [[ "$(pad_opacity "$1")" == "$2" ]]
}

# wm_state WINDOW: the atoms of _NET_WM_STATE, comma separated; fails while the
# window manager has not yet set the property.
wm_state() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '^_NET_WM_STATE(ATOM) =' || return 1
  xprop_value "$1" _NET_WM_STATE
}

has_state() {
  wm_state "$1" | grep -qw "$2"
}

# ask_full_screen WINDOW: asks the window manager to hold the mapped window
# full screen (EWMH's request, as wmctrl sends it). A program's full-screen
# state set before its window maps is missed at times: by sway 1.7 about one
# time in five.
ask_full_screen() {
  wmctrl -i -r "$1" -b add,fullscreen
}

# is_active WINDOW: the window manager names the window active.
is_active() {
  xprop -root _NET_ACTIVE_WINDOW | grep -qw "$(printf '0x%x' "$1")"
}

# in_client_list WINDOW: the window manager lists the window among its clients.
in_client_list() {
  xprop -root _NET_CLIENT_LIST | grep -qw "$(printf '0x%x' "$1")"
}

# pad_set_aside PAD: while a modal window is open the pad, still managed, is
# not held above the other windows.
pad_set_aside() {
  ! is_unmanaged "$1" && wm_state "$1" >/dev/null && ! has_state "$1" _NET_WM_STATE_ABOVE
}

# A mapped override-redirect window of the program other than the pad (which
# is one while it stays on top): an open pop-up menu.
popup_window() {
  local w
  for w in $(xdotool search --onlyvisible --class strzalik 2>/dev/null); do
    if is_unmanaged "$w" && [[ "$(xdotool getwindowname "$w" 2>/dev/null)" != "Strzalik 2.1" ]]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

no_popup() {
  ! popup_window >/dev/null
}

# open_window_menu PAD: a left click on the title-bar icon; waits for the menu.
# The program treats a second left click on the icon within the double-click
# time as a double click, which closes the pad, so a test clicks the icon
# again only after a click elsewhere (see open_window_menu_from_caption).
open_window_menu() {
  click_pad "$1" icon
  wait_until "the window menu" popup_window
}

# caught_up PAD: returns once the program has handled every event that came
# before: it answers a right click on its caption (the window menu), which is
# then closed again. The backend's start-up steps (keeping the pad at its
# place once the manager has taken it on) are done by then. A right click,
# since two left clicks on the icon in a row would close the pad.
caught_up() {
  open_window_menu_from_caption "$1"
  xdotool key Escape
  wait_until "the menu to close" no_popup
}

# open_window_menu_from_caption PAD: the same menu from a right click on the
# caption, between the icon and the Minimize button.
open_window_menu_from_caption() {
  click_pad "$1" caption 3
  wait_until "the window menu" popup_window
}

# open_about_box PAD: Ctrl with a right click on the pad's uncovered corner;
# waits for the about box and prints its id.
open_about_box() {
  pointer_to "$1" corner
  xdotool keydown ctrl click 3 keyup ctrl
  wait_window "O autorze"
}

# close_about_box BOX: the box's OK button (at 208,168, 81 x 25, times
# E2E_SCALE) clicked; waits until the box has closed.
close_about_box() {
  local s="${E2E_SCALE:-1}"
  xdotool windowactivate --sync "$1" mousemove --window "$1" $(((208 + 40) * s)) $(((168 + 12) * s)) click 1
  wait_until "the about box to close" no_window "O autorze"
}

# choose_menu_item KEY: the access key of an item of the open menu (the menu
# has the keyboard while it is open); waits until the menu has closed.
choose_menu_item() {
  xdotool key "$1"
  wait_until "the menu to close" no_popup
}

# window_image WINDOW FILE: what the window shows on the screen.
window_image() {
  import -window "$1" "$2" 2>/dev/null
}

# image_has_color FILE COLOR [GEOMETRY]: some pixel of the image (or of the
# region WxH+X+Y of it) has exactly that colour, given as #RRGGBB.
image_has_color() {
  local crop=() histogram
  [[ -n "${3:-}" ]] && crop=(-crop "$3" +repage)
  # Read whole: grep -q would leave early and fail convert with SIGPIPE.
  histogram="$(convert "$1" "${crop[@]}" -format %c histogram:info:-)" || return 1
  grep -qi " $2 " <<<"$histogram"
}

# image_has_dark FILE GEOMETRY: some pixel of the region WxH+X+Y has all three
# channels below a quarter (black text, antialiased), which red does not.
image_has_dark() {
  local mean
  mean="$(convert "$1" -crop "$2" +repage -channel RGB -separate -evaluate-sequence max \
    -threshold 25% -negate -format '%[fx:mean]' info:)" || return 1
  [[ "$mean" != 0 ]]
}

# images_differ A B: compare exits 1 when the pixels differ (2 on an error).
images_differ() {
  local status=0
  compare -metric AE "$1" "$2" null: 2>/dev/null || status=$?
  ((status == 1))
}

# images_alike A B: two pictures of one size are the same but for a few
# pixels: at most 1% differ by more than a tenth in a channel (a compositor
# may blend an edge or round a colour).
images_alike() {
  local pixels differing
  pixels="$(identify -format '%[fx:w*h]' "$1")" || return 1
  # compare prints the count on stderr and exits 1 when any pixel differs.
  differing="$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1)" || true
  [[ "$differing" =~ ^[0-9]+$ ]] && ((differing * 100 <= pixels))
}

# window_shows WINDOW FILE COLOR [GEOMETRY]: takes an image of the window into
# FILE and succeeds when it shows the colour.
window_shows() {
  window_image "$1" "$2" && image_has_color "$2" "$3" "${4:-}"
}

# window_changed WINDOW BEFORE FILE: takes an image into FILE and succeeds when
# it differs from the image BEFORE.
window_changed() {
  window_image "$1" "$3" && images_differ "$2" "$3"
}

# artifact LABEL FILE: keeps an image among the run's artifacts.
artifact() {
  cp "$2" "$E2E_ARTIFACTS/$E2E_NAME-$1.png"
}

# open_configuration: with the window menu open, chooses "&Konfiguracja...",
# waits for the dialog, gives it the keyboard and prints its id.
open_configuration() {
  choose_menu_item k
  local dialog
  dialog="$(wait_window "Konfiguracja programu")"
  xdotool windowactivate --sync "$dialog"
  echo "$dialog"
}

# toggle_settings_box TABS: at the dialog's first opening (page "Repetycja",
# the focus on OK), goes to the page "Ustawienia" (Tab twice to the tabs, Left
# twice), gives the focus to its TABS-th check box, toggles it and presses OK.
toggle_settings_box() {
  local tabs=()
  for ((i = 0; i < $1; i++)); do tabs+=(Tab); done
  xdotool key Tab Tab Left Left "${tabs[@]}" space Return
}
