/*
 * Talks to the Wayland compositor over one connection, to press keys in other programs' windows
 * and to follow and change which window is active. Connect opens the connection and gathers the
 * globals, then Start binds the objects of the chosen protocol; the other calls work on what these
 * two left in State. Listener callbacks update State only while events are dispatched, in a round
 * trip or in Dispatch, so what Activated, ActivationOrder and Settled answer is as old as the last
 * dispatch. An activation is confirmed by a sync callback, counted in unansweredSyncs.
 */
#include "platform/wayland/wayland_session.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "fake-input-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace {

// Each key the pad sends: its keysym, and its Linux input event code
// (linux/input-event-codes.h), which fake input takes. Found by the key, so
// that the table's order means nothing.
struct KeyCodes {
  VirtualKey key;
  xkb_keysym_t keysym;
  std::uint32_t evdev;
};
constexpr KeyCodes kKeys[] = {
    {VirtualKey::Left, XKB_KEY_Left, 105},      // KEY_LEFT
    {VirtualKey::Right, XKB_KEY_Right, 106},    // KEY_RIGHT
    {VirtualKey::Up, XKB_KEY_Up, 103},          // KEY_UP
    {VirtualKey::Down, XKB_KEY_Down, 108},      // KEY_DOWN
    {VirtualKey::PageUp, XKB_KEY_Prior, 104},   // KEY_PAGEUP
    {VirtualKey::PageDown, XKB_KEY_Next, 109},  // KEY_PAGEDOWN
};
// The key's codes; nullptr for a key the table lacks.
const KeyCodes* CodesOf(VirtualKey key) {
  // A key added to the enum needs a row here as well: without one SendKey returns false before it
  // sends anything.
  for (const KeyCodes& codes : kKeys)
    if (codes.key == key) return &codes;
  return nullptr;
}
// xkb keycodes are evdev codes plus 8.
constexpr std::uint32_t kXkbOffset = 8;

// The timestamp of virtual keyboard events. 5 s and 250000000 ns give 5000 + 250 = 5250. The cast
// keeps the low 32 bits, so the value starts again from 0 after about 49.7 days of the monotonic
// clock.
std::uint32_t MillisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

}  // namespace

// Everything the callbacks touch. It lives on the heap behind state_, so the pointer given to the
// listeners stays valid when the session's unique_ptr changes hands.
struct WaylandSession::State {
  struct Toplevel {
    State* state = nullptr;
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    WindowHandle id = 0;
    std::string title;
  };

  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  std::vector<WaylandGlobal> globals;
  std::map<std::string, std::uint32_t> names;  // interface -> registry name

  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboardManager = nullptr;
  zwp_virtual_keyboard_v1* keyboard = nullptr;
  // The virtual keyboard's key code of each key, as its keymap places it.
  std::map<VirtualKey, std::uint32_t> keys;
  zwlr_foreign_toplevel_manager_v1* toplevelManager = nullptr;
  org_kde_kwin_fake_input* fakeInput = nullptr;

  // Owns the toplevels. Each is allocated on its own because its address is the data pointer of
  // its listener and must not move while the map grows.
  std::map<WindowHandle, std::unique_ptr<Toplevel>> toplevels;
  // Counts up and is not taken back when a toplevel closes, so a handle kept too long finds
  // nothing instead of a newer window. The first is 2^62 + 1, the next 2^62 + 2.
  WindowHandle nextId = kWaylandHandleTag | 1;
  // The toplevel reported active, 0 when none is. It goes back to 0 on deactivation, while order
  // keeps the window's place.
  WindowHandle activated = 0;
  std::vector<WindowHandle> order;  // latest activation first

  void Forget(WindowHandle id) {
    order.erase(std::remove(order.begin(), order.end(), id), order.end());
  }
  // Activations whose sync is still unanswered. A counter and not a flag, as a second Activate may
  // come before the first is answered: the count is then 2, and both answers are needed to settle.
  int unansweredSyncs = 0;

  // Binds at the lower of the version asked for and the version advertised, since asking for more
  // than the compositor offers is a protocol error that ends the connection. Asked for 3 where 2
  // is offered, it binds 2. Returns nullptr for an interface that was not announced.
  void* Bind(const char* interface, const wl_interface* type, std::uint32_t version) {
    auto it = names.find(interface);
    if (it == names.end()) return nullptr;
    for (const WaylandGlobal& g : globals)
      if (g.interface == interface && g.version < version) version = g.version;
    return wl_registry_bind(registry, it->second, type, version);
  }

  bool UploadKeymap(std::string* error);
};

namespace {

using State = WaylandSession::State;

void OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  auto* state = static_cast<State*>(data);
  state->globals.push_back({interface, version});
  state->names.emplace(interface, name);  // the first seat is the default one
}

// Empty, yet it has to be there, like the other empty handlers below: libwayland aborts when an
// event arrives whose listener entry is null.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnSyncDone(void* data, wl_callback* callback, std::uint32_t) {
  --static_cast<State*>(data)->unansweredSyncs;
  wl_callback_destroy(callback);
}

const wl_callback_listener kSyncListener = {OnSyncDone};

// Toplevel events. The activated state is taken at the state event: the
// compositor sends its done only later, from its idle loop.
void OnTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title) {
  static_cast<State::Toplevel*>(data)->title = title ? title : "";
}
void OnAppId(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void OnOutputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void OnOutputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

// The array is the toplevel's complete state, so a missing activated entry means the window is not
// active.
void OnState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
  auto* toplevel = static_cast<State::Toplevel*>(data);
  bool active = false;
  const auto* items = static_cast<const std::uint32_t*>(states->data);
  for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i)
    if (items[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) active = true;
  State* state = toplevel->state;
  if (active) {
    // A repeated report for the window already active leaves the order alone. Otherwise the handle
    // is taken out before it goes to the front, which keeps it in the list once: with B, A in the
    // list, activating A gives A, B.
    if (state->activated != toplevel->id) {
      state->Forget(toplevel->id);
      state->order.insert(state->order.begin(), toplevel->id);
    }
    state->activated = toplevel->id;
  } else if (state->activated == toplevel->id)
    state->activated = 0;
}

void OnDone(void*, zwlr_foreign_toplevel_handle_v1*) {}

void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
  auto* toplevel = static_cast<State::Toplevel*>(data);
  State* state = toplevel->state;
  // Both records drop the handle before the toplevel is freed, so neither Activated nor
  // ActivationOrder can name a window that is gone.
  if (state->activated == toplevel->id) state->activated = 0;
  state->Forget(toplevel->id);
  zwlr_foreign_toplevel_handle_v1_destroy(handle);
  state->toplevels.erase(toplevel->id);  // frees toplevel
}

void OnParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

const zwlr_foreign_toplevel_handle_v1_listener kToplevelListener = {
    OnTitle, OnAppId, OnOutputEnter, OnOutputLeave, OnState, OnDone, OnClosed, OnParent};

void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                zwlr_foreign_toplevel_handle_v1* handle) {
  auto* state = static_cast<State*>(data);
  auto toplevel = std::make_unique<State::Toplevel>();
  toplevel->state = state;
  toplevel->handle = handle;
  toplevel->id = state->nextId++;
  // The listener is set within the event that announces the handle, before the title and state
  // events that follow it are dispatched. Until a state event says activated, the toplevel is in
  // the map but not in order.
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevelListener, toplevel.get());
  state->toplevels[toplevel->id] = std::move(toplevel);
}

void OnFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
  auto* state = static_cast<State*>(data);
  zwlr_foreign_toplevel_manager_v1_destroy(manager);
  // Cleared so that the destructor does not send a stop through a destroyed proxy. The toplevels
  // already known stay in the map.
  state->toplevelManager = nullptr;
}

const zwlr_foreign_toplevel_manager_v1_listener kToplevelManagerListener = {OnToplevel, OnFinished};

// The keysym's keycode in the keymap's first layout and level, 0 when none.
xkb_keycode_t KeycodeOf(xkb_keymap* keymap, xkb_keysym_t keysym) {
  // Goes from the lowest keycode up, so the lowest one wins when several keys carry the keysym.
  for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap);
       ++code) {
    const xkb_keysym_t* syms = nullptr;
    int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms);
    for (int i = 0; i < count; ++i)
      if (syms[i] == keysym) return code;
  }
  return 0;
}

}  // namespace

// Compiles a keymap, notes where it places each of the pad's keys, and passes its text to the
// compositor in a memory file. It has to come before the first key, because the protocol treats a
// key sent without a keymap as an error. On failure it returns false with a line in *error, if
// error is given.
bool State::UploadKeymap(std::string* error) {
  // The arrows and page keys mean the same in every layout; the compositor hands this map
  // to the focused program along with the keys of this device.
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  // With all names null, xkbcommon takes its defaults, which the XKB_DEFAULT_ environment
  // variables can change.
  xkb_rule_names rules{};
  xkb_keymap* keymap =
      context ? xkb_keymap_new_from_names(context, &rules, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
  char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
  bool ok = false;
  if (text) {
    for (const KeyCodes& codes : kKeys) {
      const xkb_keycode_t code = KeycodeOf(keymap, codes.keysym);
      // The protocol takes the keycode without the xkb offset: keycode 113 is sent as 105.
      // KeycodeOf's 0 for a keysym not found fails the comparison, which also keeps the unsigned
      // subtraction from wrapping, and the evdev code is used.
      keys[codes.key] = code >= kXkbOffset ? code - kXkbOffset : codes.evdev;
    }
    // The terminating null counts as part of the size given to the compositor.
    const std::size_t size = std::strlen(text) + 1;
    int fd = memfd_create("strzalik-keymap", MFD_CLOEXEC);
    if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
      zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                     static_cast<std::uint32_t>(size));
      ok = true;
    } else if (error) {
      *error = std::string("cannot pass the keymap to the compositor: ") + std::strerror(errno);
    }
    // libwayland duplicates the descriptor when it queues the request, so this one can be closed
    // before anything is flushed.
    if (fd >= 0) close(fd);
  } else if (error) {
    *error = "cannot compile an xkb keymap";
  }
  std::free(text);
  if (keymap) xkb_keymap_unref(keymap);
  if (context) xkb_context_unref(context);
  return ok;
}

WaylandSession::WaylandSession() : state_(std::make_unique<State>()) {}

// The proxies go before the display they belong to, and the flush sends their queued destroy
// requests before the disconnect. Each pointer is tested because Connect or Start may have stopped
// halfway.
WaylandSession::~WaylandSession() {
  State& s = *state_;
  for (auto& [id, toplevel] : s.toplevels)
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
  if (s.toplevelManager) zwlr_foreign_toplevel_manager_v1_stop(s.toplevelManager);
  if (s.keyboard) zwp_virtual_keyboard_v1_destroy(s.keyboard);
  if (s.keyboardManager) zwp_virtual_keyboard_manager_v1_destroy(s.keyboardManager);
  if (s.fakeInput) org_kde_kwin_fake_input_destroy(s.fakeInput);
  if (s.seat) wl_seat_destroy(s.seat);
  if (s.registry) wl_registry_destroy(s.registry);
  if (s.display) {
    wl_display_flush(s.display);
    wl_display_disconnect(s.display);
  }
}

std::unique_ptr<WaylandSession> WaylandSession::Connect(std::string* error) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  // Checked here because libwayland would otherwise fall back to a default socket name.
  if (!name || !*name) {
    if (error) *error = "WAYLAND_DISPLAY is not set";
    return nullptr;
  }
  // From here on the session owns whatever is opened, so the early returns below clean up through
  // its destructor.
  std::unique_ptr<WaylandSession> session(new WaylandSession());
  State& s = *session->state_;
  s.display = wl_display_connect(nullptr);
  if (!s.display) {
    if (error) *error = std::string("cannot connect to the Wayland compositor \"") + name + "\"";
    return nullptr;
  }
  s.registry = wl_display_get_registry(s.display);
  wl_registry_add_listener(s.registry, &kRegistryListener, &s);
  // The compositor announces its globals in answer to the registry request, so one round trip is
  // enough to have them all in globals and names.
  if (wl_display_roundtrip(s.display) < 0) {
    if (error)
      *error = std::string("the Wayland compositor \"") + name + "\" closed the connection";
    return nullptr;
  }
  return session;
}

const std::vector<WaylandGlobal>& WaylandSession::Globals() const {
  return state_->globals;
}

// Binds only what the chosen way of sending keys needs. After a failure, the objects already made
// stay in State until the destructor releases them.
bool WaylandSession::Start(WaylandKeys keys, std::string* error) {
  State& s = *state_;
  switch (keys) {
    case WaylandKeys::None:
      return true;
    case WaylandKeys::VirtualKeyboard: {
      s.seat = static_cast<wl_seat*>(s.Bind("wl_seat", &wl_seat_interface, 1));
      s.keyboardManager = static_cast<zwp_virtual_keyboard_manager_v1*>(
          s.Bind("zwp_virtual_keyboard_manager_v1", &zwp_virtual_keyboard_manager_v1_interface, 1));
      s.toplevelManager = static_cast<zwlr_foreign_toplevel_manager_v1*>(s.Bind(
          "zwlr_foreign_toplevel_manager_v1", &zwlr_foreign_toplevel_manager_v1_interface, 3));
      if (!s.seat || !s.keyboardManager || !s.toplevelManager) {
        if (error) *error = "the compositor lacks a seat, virtual keyboards or the toplevel list";
        return false;
      }
      // Added before the next dispatch, as the compositor starts listing toplevels once the
      // manager is bound.
      zwlr_foreign_toplevel_manager_v1_add_listener(s.toplevelManager, &kToplevelManagerListener,
                                                    &s);
      // One keyboard for the whole run: the seat takes a new device on as its
      // first key arrives, and that key is lost.
      s.keyboard =
          zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(s.keyboardManager, s.seat);
      if (!s.UploadKeymap(error)) return false;
      break;
    }
    case WaylandKeys::FakeInput:
      s.fakeInput = static_cast<org_kde_kwin_fake_input*>(
          s.Bind("org_kde_kwin_fake_input", &org_kde_kwin_fake_input_interface, 4));
      if (!s.fakeInput) {
        if (error) *error = "the compositor does not offer fake input";
        return false;
      }
      org_kde_kwin_fake_input_authenticate(s.fakeInput, "Strzalik",
                                           "Klawisze strzalek do okna, w ktorym pracujesz");
      break;
  }
  // Two round trips: the toplevels announced by the first send their state
  // before the second ends.
  if (!Roundtrip() || !Roundtrip()) {
    if (error) *error = "the Wayland compositor refused the requests (protocol error)";
    return false;
  }
  return true;
}

// The two protocols number keys differently: the virtual keyboard follows the uploaded keymap,
// fake input takes the evdev code as it is. Press and release go out together, so no key is left
// held between calls.
bool WaylandSession::SendKey(VirtualKey virtualKey) {
  State& s = *state_;
  const KeyCodes* codes = CodesOf(virtualKey);
  if (!codes) return false;
  if (s.keyboard) {
    const auto placed = s.keys.find(virtualKey);
    const std::uint32_t key = placed != s.keys.end() ? placed->second : codes->evdev;
    const std::uint32_t time = MillisecondsNow();
    zwp_virtual_keyboard_v1_key(s.keyboard, time, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    zwp_virtual_keyboard_v1_key(s.keyboard, time, key, WL_KEYBOARD_KEY_STATE_RELEASED);
  } else if (s.fakeInput) {
    const std::uint32_t key = codes->evdev;
    org_kde_kwin_fake_input_keyboard_key(s.fakeInput, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    org_kde_kwin_fake_input_keyboard_key(s.fakeInput, key, WL_KEYBOARD_KEY_STATE_RELEASED);
  } else {
    return false;
  }
  // Flushes both requests and waits until the compositor has processed them. Toplevel events that
  // arrive meanwhile are handled too, so Activated may change during the call.
  return Roundtrip();
}

int WaylandSession::Fd() const {
  return wl_display_get_fd(state_->display);
}

void WaylandSession::DispatchPending() {
  // The deadline has been reached by the time Dispatch computes what is left, so its poll gets a
  // timeout of 0.
  Dispatch(Now());
}

bool WaylandSession::Roundtrip() {
  return wl_display_roundtrip(state_->display) >= 0;
}

bool WaylandSession::IsLost() const {
  return wl_display_get_error(state_->display) != 0;
}

bool WaylandSession::Activate(WindowHandle window) {
  State& s = *state_;
  auto it = s.toplevels.find(window);
  // A window closed since its handle was taken is no longer in the map: nothing is sent and no
  // sync is counted.
  if (it == s.toplevels.end() || !s.seat) return false;
  zwlr_foreign_toplevel_handle_v1_activate(it->second->handle, s.seat);
  // The answer to the sync comes after the compositor has handled the
  // activation and sent its events about it.
  wl_callback* sync = wl_display_sync(s.display);
  wl_callback_add_listener(sync, &kSyncListener, &s);
  ++s.unansweredSyncs;
  wl_display_flush(s.display);
  return true;
}

// True also when no activation was asked for. It says that the compositor has answered, not that
// the window became active; Activated tells that.
bool WaylandSession::Settled() {
  return state_->unansweredSyncs == 0;
}

// Refers to the live list, which dispatching events can change, so a caller must not dispatch
// while it walks the list.
const std::vector<WindowHandle>& WaylandSession::ActivationOrder() const {
  return state_->order;
}

std::string WaylandSession::Title(WindowHandle window) const {
  auto it = state_->toplevels.find(window);
  return it == state_->toplevels.end() ? std::string() : it->second->title;
}

WindowHandle WaylandSession::Activated() {
  return state_->activated;
}

// Waits for events until the deadline at most and handles them. It returns after the first batch,
// so true means only that the connection still works, and a caller waiting for something
// particular checks and calls again.
bool WaylandSession::Dispatch(Clock::time_point deadline) {
  wl_display* display = state_->display;
  if (wl_display_get_error(display)) return false;
  while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
  wl_display_flush(display);
  // Rounded up, so that 0.4 ms left waits 1 ms; rounded down it would be 0, and a caller's loop
  // would spin until the deadline.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Now()).count();
  pollfd fd{wl_display_get_fd(display), POLLIN, 0};
  // A successful prepare_read must be followed by either a read or a cancel, which is why both
  // outcomes of the poll are covered below.
  int ready = poll(&fd, 1, static_cast<int>(left > 0 ? left : 0));
  if (ready > 0)
    wl_display_read_events(display);
  else
    wl_display_cancel_read(display);
  wl_display_dispatch_pending(display);
  return wl_display_get_error(display) == 0;
}
