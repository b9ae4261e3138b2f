// The program's Wayland connection against a fake KWin: a compositor of the
// test's own that offers org_kde_kwin_fake_input and records what it is sent.
// KWin itself does not run on the test machines.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <wayland-server.h>

#include "fake-input-server-protocol.h"
#include "platform/wayland/choice.h"
#include "platform/wayland/wayland_session.h"

namespace {

struct Recorder {
  // The handlers below run on the compositor's thread while the test reads from its own, so both
  // sides take this lock.
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> authentications;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;  // evdev code, state
};

void Authenticate(wl_client*, wl_resource* resource, const char* application, const char* reason) {
  // The user data is the recorder given to wl_global_create, handed on through BindFakeInput.
  auto* recorder = static_cast<Recorder*>(wl_resource_get_user_data(resource));
  std::lock_guard lock(recorder->mutex);
  // Stored as std::string copies, because libwayland frees the message's strings once the handler
  // returns.
  recorder->authentications.emplace_back(application, reason);
}
void KeyboardKey(wl_client*, wl_resource* resource, std::uint32_t key, std::uint32_t state) {
  auto* recorder = static_cast<Recorder*>(wl_resource_get_user_data(resource));
  std::lock_guard lock(recorder->mutex);
  recorder->keys.emplace_back(key, state);
}
// The requests the test doesn't examine still need a function, since libwayland calls through the
// table without checking for null.
void PointerMotion(wl_client*, wl_resource*, wl_fixed_t, wl_fixed_t) {}
void Button(wl_client*, wl_resource*, std::uint32_t, std::uint32_t) {}
void Axis(wl_client*, wl_resource*, std::uint32_t, wl_fixed_t) {}
void TouchDown(wl_client*, wl_resource*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void TouchUp(wl_client*, wl_resource*, std::uint32_t) {}
void TouchFrame(wl_client*, wl_resource*) {}

// The order is that of the requests in the protocol, since libwayland picks the entry by request
// number. Where signatures match, one empty function fills two slots: TouchDown also takes touch
// motion, TouchFrame touch cancel, and PointerMotion absolute motion.
const struct org_kde_kwin_fake_input_interface kFakeInput = {
    Authenticate, PointerMotion, Button,     Axis,          TouchDown,  TouchDown,
    TouchUp,      TouchFrame,    TouchFrame, PointerMotion, KeyboardKey};

void BindFakeInput(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  wl_resource* resource =
      wl_resource_create(client, &org_kde_kwin_fake_input_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(resource, &kFakeInput, data, nullptr);
}

// The compositor on a thread of its own, on a socket in a private runtime
// folder that XDG_RUNTIME_DIR and WAYLAND_DISPLAY name while it lives.
class FakeKwin {
 public:
  explicit FakeKwin(int fakeInputVersion) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/strzalik-fakekwin.XXXXXX";
    folder_ = mkdtemp(pattern);
    display_ = wl_display_create();
    wl_global_create(display_, &org_kde_kwin_fake_input_interface, fakeInputVersion, &recorder,
                     BindFakeInput);
    // Has to come before the socket is added, as libwayland creates it in the folder this variable
    // names.
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    wl_display_add_socket(display_, "wayland-fake");
    setenv("WAYLAND_DISPLAY", "wayland-fake", 1);
    // Started last, once the global and socket exist. From here until the join only this thread
    // uses the display, which libwayland doesn't guard against concurrent use.
    thread_ = std::thread([this] {
      wl_event_loop* loop = wl_display_get_event_loop(display_);
      while (!stop_) {
        // The 10 ms limit lets an idle loop notice stop_ soon; waiting without a limit would leave
        // the destructor stuck in join.
        wl_event_loop_dispatch(loop, 10);
        // Events are only queued during dispatch. Unless they are flushed, a client waiting for
        // the globals or a roundtrip would never get its answer.
        wl_display_flush_clients(display_);
      }
    });
  }
  // The thread is joined before the display is touched, then clients go before the display, and
  // the folder goes last, after the socket in it has been closed.
  ~FakeKwin() {
    stop_ = true;
    thread_.join();
    wl_display_destroy_clients(display_);
    wl_display_destroy(display_);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(folder_);
  }

  Recorder recorder;

 private:
  std::string folder_;
  wl_display* display_ = nullptr;
  // Atomic because the test's thread sets it while the loop reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Left is sent first and again last, which shows that a repeated key gets its own press and
// release, while the whole run still has a single authentication.
TEST(FakeInput, AuthenticatesOnceAndSendsAPressAndAReleasePerKey) {
  // Version 4 is the first with keyboard_key. The compositor is built before connecting because it
  // sets the variables the client reads, and being declared first it is destroyed after the
  // session.
  FakeKwin kwin(4);
  std::string error;
  std::unique_ptr<WaylandSession> session = WaylandSession::Connect(&error);
  ASSERT_TRUE(session) << error;
  const WaylandChoice choice = ChooseWaylandKeys(session->Globals());
  ASSERT_EQ(choice.keys, WaylandKeys::FakeInput);
  ASSERT_TRUE(session->Start(choice.keys, &error)) << error;
  // Each key is with the compositor when the call returns.
  for (VirtualKey key : {VirtualKey::Left, VirtualKey::Right, VirtualKey::Up, VirtualKey::Down,
                         VirtualKey::PageUp, VirtualKey::PageDown, VirtualKey::Left})
    EXPECT_TRUE(session->SendKey(key));

  std::lock_guard lock(kwin.recorder.mutex);
  // An assertion rather than an expectation, because the lines below index element 0.
  ASSERT_EQ(kwin.recorder.authentications.size(), 1u);
  EXPECT_EQ(kwin.recorder.authentications[0].first, "Strzalik");
  EXPECT_FALSE(kwin.recorder.authentications[0].second.empty());
  using Key = std::pair<std::uint32_t, std::uint32_t>;
  // Linux input codes: KEY_LEFT 105, KEY_RIGHT 106, KEY_UP 103, KEY_DOWN 108,
  // KEY_PAGEUP 104, KEY_PAGEDOWN 109; 1 pressed, 0 released.
  EXPECT_EQ(kwin.recorder.keys, (std::vector<Key>{{105, 1},
                                                  {105, 0},
                                                  {106, 1},
                                                  {106, 0},
                                                  {103, 1},
                                                  {103, 0},
                                                  {108, 1},
                                                  {108, 0},
                                                  {104, 1},
                                                  {104, 0},
                                                  {109, 1},
                                                  {109, 0},
                                                  {105, 1},
                                                  {105, 0}}));
}

TEST(FakeInput, WithoutAWaylandCompositorTheConnectionSaysWhy) {
  unsetenv("WAYLAND_DISPLAY");
  std::string error;
  EXPECT_FALSE(WaylandSession::Connect(&error));
  EXPECT_EQ(error, "WAYLAND_DISPLAY is not set");
  // An absolute path is used as it stands, without XDG_RUNTIME_DIR, so the connection fails on the
  // absent socket itself.
  setenv("WAYLAND_DISPLAY", "/nonexistent/wayland-0", 1);
  EXPECT_FALSE(WaylandSession::Connect(&error));
  // Only the path is looked for, leaving the rest of the message free to change.
  EXPECT_NE(error.find("/nonexistent/wayland-0"), std::string::npos) << error;
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
