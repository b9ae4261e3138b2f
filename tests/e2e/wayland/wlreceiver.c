// A native Wayland window that stands in for the user's program: it prints
// "focusin"/"focusout" as its keyboard focus comes and goes, "key NAME" for
// each key pressed in it (the keysym's name under the keymap the compositor
// sent), and "ready" once its window is mapped. One line each, flushed.
// With WLRECEIVER_TIMES set, each key line is followed by "time US", the
// wall-clock microseconds at which the key arrived (for the benchmarks).
// With WLRECEIVER_FULLSCREEN set it asks to be full screen, fills the size
// the compositor gives it, and prints "fullscreen" or "windowed" each time
// the compositor's state for it changes between the two.
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "xdg-shell-client-protocol.h"

enum { kWidth = 400, kHeight = 300 };

// These stay null until global() binds them. main refuses to go on unless the compositor, shm,
// seat and wm_base are all there, so later code uses them unchecked.
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct wl_seat* seat;
static struct xdg_wm_base* wm_base;
static struct wl_surface* surface;
static struct xkb_context* xkb;
static struct xkb_keymap* keymap;
static struct xkb_state* xkb_state;
// Set by surface_configure; main dispatches events until it is nonzero before it reports "ready".
static int configured;
// The size the compositor asks for (0: ours), the buffer's, and whether it
// has the window full screen (-1: not told yet).
static int want_width, want_height, buffer_width, buffer_height;
static int fullscreen = -1;

// The flush matters when stdout is a pipe: it is then fully buffered, and a reader waiting for a
// line would not see it in time.
static void say(const char* line) {
  printf("%s\n", line);
  fflush(stdout);
}

// Replaces the keymap and its state together, since key_event and modifiers_event look only at
// xkb_state. The descriptor belongs to the client, so each path closes it.
static void keymap_event(void* data, struct wl_keyboard* keyboard, uint32_t format, int32_t fd,
                         uint32_t size) {
  (void)data;
  (void)keyboard;
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    close(fd);
    return;
  }
  char* text = mmap(NULL, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping outlives its descriptor, so closing here also covers the failed mmap below.
  close(fd);
  if (text == MAP_FAILED) return;
  struct xkb_keymap* next =
      xkb_keymap_new_from_string(xkb, text, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  // A keymap that does not compile leaves the previous one, if any, in use.
  if (!next) return;
  if (xkb_state) xkb_state_unref(xkb_state);
  if (keymap) xkb_keymap_unref(keymap);
  keymap = next;
  xkb_state = xkb_state_new(keymap);
}

static void enter_event(void* data, struct wl_keyboard* keyboard, uint32_t serial,
                        struct wl_surface* where, struct wl_array* keys) {
  (void)data;
  (void)keyboard;
  (void)serial;
  (void)where;
  (void)keys;
  say("focusin");
}

static void leave_event(void* data, struct wl_keyboard* keyboard, uint32_t serial,
                        struct wl_surface* where) {
  (void)data;
  (void)keyboard;
  (void)serial;
  (void)where;
  say("focusout");
}

static void key_event(void* data, struct wl_keyboard* keyboard, uint32_t serial, uint32_t time,
                      uint32_t key, uint32_t state) {
  (void)data;
  (void)keyboard;
  (void)serial;
  (void)time;
  if (state != WL_KEYBOARD_KEY_STATE_PRESSED) return;
  // Printed as it stands when a key arrives before any usable keymap.
  char name[64] = "unknown";
  // The compositor sends evdev key codes, and XKB keycodes are 8 higher: the left arrow, evdev
  // 105, is looked up as 113.
  if (xkb_state)
    xkb_keysym_get_name(xkb_state_key_get_one_sym(xkb_state, key + 8), name, sizeof name);
  printf("key %s\n", name);
  if (getenv("WLRECEIVER_TIMES")) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // The cast comes before the multiplication, so the product is 64 bits wide. For example, 2 s
    // and 5000999 ns print 2005000; the rest below a microsecond is dropped.
    printf("time %lld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000);
  }
  fflush(stdout);
}

static void modifiers_event(void* data, struct wl_keyboard* keyboard, uint32_t serial,
                            uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
  (void)data;
  (void)keyboard;
  (void)serial;
  // The compositor sends one effective layout, passed as the locked one with the other two zero.
  // Without this update key_event would name keys as if no modifier or layout switch were active.
  if (xkb_state) xkb_state_update_mask(xkb_state, depressed, latched, locked, 0, 0, group);
}

// Repeating a held key is left to the client here, and this one does not do it, so holding a key
// prints a single line.
static void repeat_info_event(void* data, struct wl_keyboard* keyboard, int32_t rate,
                              int32_t delay) {
  (void)data;
  (void)keyboard;
  (void)rate;
  (void)delay;
}

static const struct wl_keyboard_listener keyboard_listener = {
    keymap_event, enter_event, leave_event, key_event, modifiers_event, repeat_info_event};

static void ping(void* data, struct xdg_wm_base* base, uint32_t serial) {
  (void)data;
  // The serial must go back unchanged; a client that does not answer may be treated as hung.
  xdg_wm_base_pong(base, serial);
}
static const struct xdg_wm_base_listener wm_base_listener = {ping};

// Returns a buffer filled with one grey, or NULL when its memory cannot be had. At 4 bytes a
// pixel, 400 by 300 gives a stride of 1600 and a size of 480000 bytes.
static struct wl_buffer* grey_buffer(int width, int height) {
  const int stride = width * 4, size = stride * height;
  int fd = memfd_create("wlreceiver", MFD_CLOEXEC);
  // A new memfd is empty; writing through a mapping beyond its end would raise SIGBUS, so it gets
  // its length first.
  if (fd < 0 || ftruncate(fd, size) < 0) return NULL;
  unsigned char* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return NULL;
  memset(pixels, 0x80, size);
  munmap(pixels, size);
  struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  struct wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when the
  // request was made, so both can go now.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

// Ends a configure sequence: toplevel_configure has already stored the size wanted, and this
// applies it.
static void surface_configure(void* data, struct xdg_surface* xdg, uint32_t serial) {
  (void)data;
  // The acknowledgement must come before the commit that answers this configure.
  xdg_surface_ack_configure(xdg, serial);
  configured = 1;
  const int width = want_width > 0 ? want_width : kWidth;
  const int height = want_height > 0 ? want_height : kHeight;
  // The buffer's size starts at 0 by 0, so the first configure draws. The size is recorded only on
  // success, so a failed buffer is tried again at the next configure.
  if (width != buffer_width || height != buffer_height) {
    struct wl_buffer* buffer = grey_buffer(width, height);
    if (buffer) {
      wl_surface_attach(surface, buffer, 0, 0);
      wl_surface_damage(surface, 0, 0, width, height);
      buffer_width = width;
      buffer_height = height;
    }
  }
  wl_surface_commit(surface);
}
static const struct xdg_surface_listener surface_listener = {surface_configure};

static void toplevel_configure(void* data, struct xdg_toplevel* toplevel, int32_t width,
                               int32_t height, struct wl_array* states) {
  (void)data;
  (void)toplevel;
  want_width = width;
  want_height = height;
  int now = 0;
  const uint32_t* state;
  wl_array_for_each(state, states) if (*state == XDG_TOPLEVEL_STATE_FULLSCREEN) now = 1;
  // Since fullscreen starts at -1, the first configure prints one of the two words whatever the
  // state.
  if (now != fullscreen) say(now ? "fullscreen" : "windowed");
  fullscreen = now;
}
static void toplevel_close(void* data, struct xdg_toplevel* toplevel) {
  (void)data;
  (void)toplevel;
  exit(0);
}
static const struct xdg_toplevel_listener toplevel_listener = {.configure = toplevel_configure,
                                                               .close = toplevel_close};

// The seat's keyboard is taken once the seat has one: mutter's seat gains it
// only with its first virtual keyboard, and takes a request for a keyboard
// it lacks badly.
static struct wl_keyboard* keyboard;
static void seat_capabilities(void* data, struct wl_seat* which, uint32_t capabilities) {
  (void)data;
  // Capabilities can be announced more than once; the first keyboard is kept, so its listener is
  // added only once.
  if (keyboard || !(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) return;
  keyboard = wl_seat_get_keyboard(which);
  wl_keyboard_add_listener(keyboard, &keyboard_listener, NULL);
}
static void seat_name(void* data, struct wl_seat* which, const char* name) {
  (void)data;
  (void)which;
  (void)name;
}
// The name handler does nothing but must exist: a seat bound at version 4 sends that event, and
// libwayland aborts on a null handler.
static const struct wl_seat_listener seat_listener = {seat_capabilities, seat_name};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  if (!strcmp(interface, wl_compositor_interface.name))
    compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
  else if (!strcmp(interface, wl_shm_interface.name))
    shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
  else if (!strcmp(interface, wl_seat_interface.name) && !seat)
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 4);
  else if (!strcmp(interface, xdg_wm_base_interface.name))
    wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
}
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}
static const struct wl_registry_listener registry_listener = {global, global_remove};

int main(int argc, char** argv) {
  const char* title = argc > 1 ? argv[1] : "wlreceiver";
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "wlreceiver: cannot connect to the compositor\n");
    return 1;
  }
  xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  // The registry announces its globals during this round trip, so the check below sees what
  // global() bound.
  wl_display_roundtrip(display);
  if (!compositor || !shm || !seat || !wm_base) {
    fprintf(stderr, "wlreceiver: the compositor lacks a needed global\n");
    return 1;
  }
  xdg_wm_base_add_listener(wm_base, &wm_base_listener, NULL);
  // Added before the next dispatch, so the capabilities event that answers the bind is not lost.
  wl_seat_add_listener(seat, &seat_listener, NULL);

  surface = wl_compositor_create_surface(compositor);
  struct xdg_surface* xdg = xdg_wm_base_get_xdg_surface(wm_base, surface);
  xdg_surface_add_listener(xdg, &surface_listener, NULL);
  struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg);
  xdg_toplevel_add_listener(toplevel, &toplevel_listener, NULL);
  xdg_toplevel_set_title(toplevel, title);
  xdg_toplevel_set_app_id(toplevel, title);
  if (getenv("WLRECEIVER_FULLSCREEN")) xdg_toplevel_set_fullscreen(toplevel, NULL);
  // This first commit carries no buffer on purpose: xdg-shell allows one only after the first
  // configure, which this commit asks for.
  wl_surface_commit(surface);
  while (!configured && wl_display_dispatch(display) >= 0) {
  }
  // Once this returns, the compositor has processed the buffer and commit sent from
  // surface_configure.
  wl_display_roundtrip(display);
  say("ready");
  // From here all output comes from the listeners; the loop ends when the connection fails, while
  // a close request exits in toplevel_close.
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
