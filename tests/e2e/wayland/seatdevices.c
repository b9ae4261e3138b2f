// Gives the compositor's seat a keyboard and a pointer for the whole test: a
// seat without a keyboard loses keys, and one without a pointer gives clients
// no clicks. Prints "ready" once both exist, then lives until it is ended.
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

// Sets up in two round trips. The first lets the registry callback fill the three static pointers,
// which main checks before using them. Main then compiles a keymap, writes it as text to an
// in-memory file and passes it to a new virtual keyboard, creates the virtual pointer beside it,
// and confirms both with the second round trip. After that it only dispatches events, since the
// devices last as long as the connection.
static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* keyboards;
static struct zwlr_virtual_pointer_manager_v1* pointers;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  // The first seat announced is kept; a further one matches no branch and is ignored.
  if (!strcmp(interface, wl_seat_interface.name) && !seat)
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  else if (!strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name))
    keyboards = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
  else if (!strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name))
    pointers = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "seatdevices: cannot connect to the compositor\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  // The globals are announced before the round trip's reply, so a pointer still null afterwards
  // means the compositor does not offer that interface.
  wl_display_roundtrip(display);
  if (!seat || !keyboards || !pointers) {
    fprintf(stderr, "seatdevices: the compositor lacks a seat or a virtual device manager\n");
    return 1;
  }

  struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  // Zeroed names make libxkbcommon choose its default rules, model and layout.
  struct xkb_rule_names names = {0};
  struct xkb_keymap* keymap =
      xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
  if (!text) {
    fprintf(stderr, "seatdevices: no keymap\n");
    return 1;
  }
  // The terminating NUL is counted, because the reader maps the file and parses it as a C string.
  size_t size = strlen(text) + 1;
  int fd = memfd_create("seatdevices-keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != (ssize_t)size) {
    fprintf(stderr, "seatdevices: cannot write the keymap\n");
    return 1;
  }
  struct zwp_virtual_keyboard_v1* keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat);
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
  struct zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers, seat);
  // A refusal arrives as a protocol error, which makes the round trip return a negative value, so
  // "ready" is not printed.
  if (wl_display_roundtrip(display) < 0) {
    fprintf(stderr, "seatdevices: the compositor refused the devices\n");
    return 1;
  }
  close(fd);
  free(text);
  printf("ready\n");
  fflush(stdout);

  // Until SIGTERM (its default action ends the process, and with it the
  // connection and both devices) or the compositor's end.
  while (wl_display_dispatch(display) >= 0) {
  }
  (void)pointer;
  return 0;
}
