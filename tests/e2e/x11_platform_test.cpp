// The X11 backend against a real X server (Xvfb), run once with openbox and
// once without a window manager. Real clients (keyreceiver) report what they
// received; a second Xlib connection of the test looks at the server's state.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/posix_os.h"
#include "platform/x11/x11_error_trap.h"
#include "platform/x11/x11_platform.h"
#include "ui/injection_text.h"

// Xlib after Qt: its macros break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(10);

bool WithWindowManager() {
  const char* wm = std::getenv("E2E_WM");
  return wm && std::string(wm) == "openbox";
}

// Polls condition, running Qt's events in between (unless told not to, so
// that neither the toolkit nor the backend reads the server's events
// meanwhile), until it holds or the deadline passes.
enum class Events { Run, Hold };
bool WaitFor(const std::function<bool()>& condition, Events events = Events::Run) {
  const auto end = Clock::now() + kDeadline;
  while (Clock::now() < end) {
    if (events == Events::Run) QCoreApplication::processEvents();
    if (condition()) return true;
    usleep(5000);
  }
  return condition();
}

// A keyreceiver process and the lines it has printed.
class Receiver {
 public:
  explicit Receiver(const std::string& title) : title_(title) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(KEYRECEIVER, KEYRECEIVER, title.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    fd_ = fds[0];
    auto isWindow = [](const std::string& line) { return line.rfind("window ", 0) == 0; };
    if (WaitLine(isWindow))
      for (const std::string& line : lines_)
        if (isWindow(line)) window_ = std::stoul(line.substr(7), nullptr, 16);
  }
  ~Receiver() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  WindowHandle window() const { return window_; }
  const std::vector<std::string>& lines() const { return lines_; }

  // Reads lines until one satisfies match; false at the deadline or the end.
  bool WaitLine(const std::function<bool(const std::string&)>& match) {
    for (size_t i = checked_; i < lines_.size(); ++i)
      if (match(lines_[i])) return (checked_ = i + 1, true);
    checked_ = lines_.size();
    const auto end = Clock::now() + kDeadline;
    while (Clock::now() < end && fd_ >= 0) {
      const Read read = ReadSome(20);
      if (read == Read::Ended) return false;
      if (read == Read::Nothing) {
        QCoreApplication::processEvents();
        continue;
      }
      for (; checked_ < lines_.size(); ++checked_)
        if (match(lines_[checked_])) return (++checked_, true);
    }
    return false;
  }
  bool WaitLine(const std::string& text) {
    return WaitLine([&](const std::string& line) { return line == text; });
  }

  // Every line printed so far, the ones no wait has read yet included, for
  // a failure's message: the order of the focus changes tells who took it.
  std::string Transcript() {
    while (fd_ >= 0 && ReadSome(0) == Read::Some) {
    }
    std::string text = "\"" + title_ + "\" printed:";
    for (const std::string& line : lines_) text += " [" + line + "]";
    return text;
  }

 private:
  enum class Read { Some, Nothing, Ended };
  // One read of the receiver's output, waiting up to timeoutMs for it.
  Read ReadSome(int timeoutMs) {
    pollfd pfd{fd_, POLLIN, 0};
    if (poll(&pfd, 1, timeoutMs) <= 0) return Read::Nothing;
    char buffer[256];
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) return Read::Ended;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\n') {
        partial_ += buffer[i];
        continue;
      }
      lines_.push_back(partial_);
      partial_.clear();
    }
    return Read::Some;
  }

  std::string title_;
  pid_t pid_ = -1;
  int fd_ = -1;
  WindowHandle window_ = 0;
  std::vector<std::string> lines_;
  std::string partial_;
  size_t checked_ = 0;
};

class X11PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    platform_ = CreateX11Platform(&error);
    ASSERT_TRUE(platform_) << error;
    probe_ = XOpenDisplay(nullptr);
    ASSERT_TRUE(probe_);
  }
  void TearDown() override {
    if (probe_) XCloseDisplay(probe_);
  }

  bool KeyIsDown(KeySym keysym) {
    char keys[32];
    XQueryKeymap(probe_, keys);
    KeyCode code = XKeysymToKeycode(probe_, keysym);
    return keys[code / 8] & (1 << (code % 8));
  }

  // A key stroke of the test's own after the ones under test: once the
  // receiver reports it, everything sent before has been reported too.
  void SendMarker() {
    KeyCode code = XKeysymToKeycode(probe_, XK_Home);
    XTestFakeKeyEvent(probe_, code, True, CurrentTime);
    XTestFakeKeyEvent(probe_, code, False, CurrentTime);
    XSync(probe_, False);
  }

  std::vector<Atom> WmState(WindowHandle window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(probe_, window, XInternAtom(probe_, "_NET_WM_STATE", False), 0, 64,
                           False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data) {
      auto* items = reinterpret_cast<unsigned long*>(data);
      atoms.assign(items, items + count);
      XFree(data);
    }
    return atoms;
  }
  bool HasState(WindowHandle window, const char* name) {
    Atom wanted = XInternAtom(probe_, name, False);
    for (Atom atom : WmState(window))
      if (atom == wanted) return true;
    return false;
  }
  // WM_STATE gone or withdrawn: no window manager holds the window.
  bool Withdrawn(WindowHandle window) {
    const Atom wmState = XInternAtom(probe_, "WM_STATE", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(probe_, window, wmState, 0, 2, False, wmState, &type, &format, &count,
                           &after, &data) != Success ||
        !data)
      return true;
    const bool withdrawn = count == 0 || reinterpret_cast<unsigned long*>(data)[0] == 0;
    XFree(data);
    return withdrawn;
  }
  bool IsShown(WindowHandle window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(probe_, window, &attributes) && attributes.map_state == IsViewable;
  }

  std::unique_ptr<X11Platform> platform_;
  Display* probe_ = nullptr;
};

TEST_F(X11PlatformTest, EachInjectionIsOneReleasedStrokeToTheFocusedWindow) {
  Receiver receiver("keyreceiver");
  ASSERT_TRUE(receiver.WaitLine("focusin"));
  EXPECT_EQ(InjectionProblemText(platform_->Injection()), "");
  EXPECT_EQ(InjectionNoticeText(platform_->Injection()), "");

  // Every key of the three pairs, by the name its keysym has.
  const std::vector<VirtualKey> sent = {VirtualKey::Left, VirtualKey::Right,  VirtualKey::Up,
                                        VirtualKey::Down, VirtualKey::PageUp, VirtualKey::PageDown,
                                        VirtualKey::Left};
  for (VirtualKey key : sent) {
    platform_->InjectKey(key);
    // A key left down would be auto-repeated by the server and block the
    // user's own key.
    for (KeySym keysym : {XK_Left, XK_Right, XK_Up, XK_Down, XK_Prior, XK_Next})
      EXPECT_FALSE(KeyIsDown(keysym)) << XKeysymToString(keysym);
  }
  SendMarker();
  ASSERT_TRUE(receiver.WaitLine("key Home"));

  std::vector<std::string> events;
  for (const std::string& line : receiver.lines())
    if (line.rfind("key ", 0) == 0 || line == "focusout") events.push_back(line);
  EXPECT_EQ(events, (std::vector<std::string>{"key Left", "key Right", "key Up", "key Down",
                                              "key Prior", "key Next", "key Left", "key Home"}));
  // A window manager publishes the active window after the focus moved.
  EXPECT_TRUE(WaitFor([&] { return platform_->GetForegroundWindow() == receiver.window(); }));
}

// Puts the Left arrow on another keycode, or none, and puts the keyboard map
// back at the end.
class LeftArrowMove {
 public:
  explicit LeftArrowMove(Display* display) : display_(display) {
    XDisplayKeycodes(display_, &min_, &max_);
    original_ = XKeysymToKeycode(display_, XK_Left);
    for (int code = max_; code >= min_ && !spare_; --code) {
      int perCode = 0;
      KeySym* syms = XGetKeyboardMapping(display_, code, 1, &perCode);
      bool empty = true;
      for (int i = 0; i < perCode; ++i) empty = empty && syms[i] == NoSymbol;
      XFree(syms);
      if (empty) spare_ = code;
    }
  }
  ~LeftArrowMove() {
    Set(original_, XK_Left);
    if (spare_) Set(spare_, NoSymbol);
    XSync(display_, False);
  }
  bool Ready() const { return original_ && spare_; }
  // Left on the spare keycode, or on no keycode at all.
  void Move(bool toSpare) {
    Set(original_, NoSymbol);
    Set(spare_, toSpare ? XK_Left : NoSymbol);
    XSync(display_, False);
  }

 private:
  void Set(int code, KeySym keysym) {
    KeySym syms[2] = {keysym, keysym};
    XChangeKeyboardMapping(display_, code, 2, syms, 1);
  }
  Display* display_;
  int min_ = 0, max_ = 0;
  KeyCode original_ = 0;
  int spare_ = 0;
};

TEST_F(X11PlatformTest, KeysFollowAChangedKeyboardMap) {
  Receiver receiver("keyreceiver");
  ASSERT_TRUE(receiver.WaitLine("focusin"));
  platform_->InjectKey(VirtualKey::Left);  // the map is read here
  ASSERT_TRUE(receiver.WaitLine("key Left"));

  // The server tells every client of a new map on its own time, so each step
  // waits until the backend's view shows it.
  LeftArrowMove move(probe_);
  ASSERT_TRUE(move.Ready());
  move.Move(false);
  const std::string noLeft =
      "Mapa klawiatury serwera X nie ma klawisza strzalki w lewo, wiec program nie moze go "
      "wysylac.";
  ASSERT_TRUE(WaitFor([&] { return InjectionProblemText(platform_->Injection()) == noLeft; }));
  move.Move(true);
  ASSERT_TRUE(WaitFor([&] { return InjectionProblemText(platform_->Injection()).empty(); }));

  platform_->InjectKey(VirtualKey::Left);
  SendMarker();
  ASSERT_TRUE(receiver.WaitLine("key Home"));
  std::vector<std::string> keys;
  for (const std::string& line : receiver.lines())
    if (line.rfind("key ", 0) == 0) keys.push_back(line);
  EXPECT_EQ(keys, (std::vector<std::string>{"key Left", "key Left", "key Home"}));
}

TEST_F(X11PlatformTest, SetForegroundWindowMovesTheFocusAndKeysFollow) {
  Receiver first("first");
  ASSERT_TRUE(first.WaitLine("focusin")) << first.Transcript();
  Receiver second("second");
  // Each receiver's "focusin" also says that no focus request of its own is
  // still to come, which would take the focus back after an activation.
  ASSERT_TRUE(second.WaitLine("focusin")) << second.Transcript();
  auto both = [&] { return first.Transcript() + "; " + second.Transcript(); };
  ASSERT_TRUE(WaitFor([&] { return platform_->GetForegroundWindow() == second.window(); }))
      << both();

  platform_->SetForegroundWindow(first.window());
  ASSERT_TRUE(first.WaitLine("focusin")) << both();
  EXPECT_TRUE(WaitFor([&] { return platform_->GetForegroundWindow() == first.window(); }))
      << both();
  platform_->InjectKey(VirtualKey::Right);
  EXPECT_TRUE(first.WaitLine("key Right")) << both();

  platform_->SetForegroundWindow(second.window());
  ASSERT_TRUE(second.WaitLine("focusin")) << both();
  EXPECT_TRUE(WaitFor([&] { return platform_->GetForegroundWindow() == second.window(); }))
      << both();

  // A window that has gone away, and the empty handle: refused quietly, and
  // the backend goes on working.
  Window gone = XCreateSimpleWindow(probe_, DefaultRootWindow(probe_), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(probe_, gone);
  XSync(probe_, False);
  platform_->SetForegroundWindow(gone);
  platform_->SetForegroundWindow(0);
  platform_->SetSkipTaskbar(gone);
  platform_->InjectKey(VirtualKey::Left);
  EXPECT_TRUE(second.WaitLine("key Left")) << both();
  EXPECT_EQ(platform_->GetForegroundWindow(), second.window());
}

TEST_F(X11PlatformTest, ForegroundIsEmptyWhenNoWindowHasTheFocus) {
  {
    Receiver receiver("keyreceiver");
    ASSERT_TRUE(receiver.WaitLine("focusin"));
  }
  if (!WithWindowManager()) {
    XSetInputFocus(probe_, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(probe_, False);
  }
  EXPECT_TRUE(WaitFor([&] { return platform_->GetForegroundWindow() == 0; }))
      << "foreground: " << platform_->GetForegroundWindow();
}

// With the focus following the pointer, a window mapped under the pointer is
// the one the user is in, although the backend, reading the events later,
// selected its entries only after the map and so was never told of one (a
// full-screen program started under twm, its frame mapped under the pointer).
TEST_F(X11PlatformTest, ForegroundIsTheWindowMappedUnderThePointer) {
  if (WithWindowManager()) GTEST_SKIP() << "the window manager names the active window";
  const Window root = DefaultRootWindow(probe_);
  XWarpPointer(probe_, None, root, 0, 0, 0, 0, 100, 100);
  const Window window = XCreateSimpleWindow(probe_, root, 50, 50, 200, 200, 0, 0, 0);
  XMapWindow(probe_, window);
  XSetInputFocus(probe_, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(probe_, False);
  EXPECT_TRUE(WaitFor([&] { return platform_->GetForegroundWindow() == window; }))
      << "foreground: " << platform_->GetForegroundWindow();
  XDestroyWindow(probe_, window);
  XSync(probe_, False);
}

TEST_F(X11PlatformTest, SkipTaskbarOnAMappedWindow) {
  Receiver receiver("keyreceiver");
  ASSERT_TRUE(receiver.WaitLine("focusin"));
  platform_->SetSkipTaskbar(receiver.window());
  EXPECT_TRUE(WaitFor([&] { return HasState(receiver.window(), "_NET_WM_STATE_SKIP_TASKBAR"); }));
  EXPECT_FALSE(HasState(receiver.window(), "_NET_WM_STATE_SKIP_PAGER"));
}

// Qt writes _NET_WM_STATE from its own flags when it maps a window and the
// window manager erases it when the window is withdrawn; the state must be
// there each time the window is shown.
TEST_F(X11PlatformTest, SkipTaskbarSurvivesTheToolkitShowingAndHidingAWindow) {
  QWidget widget;
  widget.setWindowTitle("skiptaskbar");
  widget.setWindowFlag(Qt::WindowStaysOnTopHint);
  const WindowHandle window = widget.winId();
  platform_->SetSkipTaskbar(window);

  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("show number " + std::to_string(round));
    widget.show();
    // With a window manager Qt's own state arrives as well: the skip state
    // was added, not swapped in.
    EXPECT_TRUE(WaitFor([&] {
      return IsShown(window) && HasState(window, "_NET_WM_STATE_SKIP_TASKBAR") &&
             (!WithWindowManager() || HasState(window, "_NET_WM_STATE_ABOVE"));
    })) << "state: "
        << WmState(window).size() << " atoms";
    EXPECT_FALSE(HasState(window, "_NET_WM_STATE_SKIP_PAGER"));
    widget.hide();
    // Shown again only once the window manager has let go of it: one still
    // busy with the withdrawal would erase the states of the next showing.
    EXPECT_TRUE(WaitFor([&] { return !IsShown(window) && Withdrawn(window); }));
  }
}

// Qt writes its own _NET_WM_STATE as it maps a window, and the manager may
// take the window on before the backend has read the change: the map must
// bring the request, the pad's own window included (whose map the backend
// also weighs for the pad's role).
TEST_F(X11PlatformTest, SkipTaskbarReachesAWindowTheManagerTookOnFirst) {
  if (!WithWindowManager()) GTEST_SKIP() << "needs a window manager to take the window on";
  for (const bool asPad : {false, true}) {
    SCOPED_TRACE(asPad ? "the pad" : "another window");
    QWidget widget;
    widget.setWindowTitle("skiptaskbar");
    widget.setWindowFlags(asPad ? platform_->PadWindowFlags(true)
                                : Qt::Window | Qt::WindowStaysOnTopHint);
    const WindowHandle window = widget.winId();
    if (asPad) platform_->PadWindowShown(window, true);
    platform_->SetSkipTaskbar(window);
    ASSERT_TRUE(HasState(window, "_NET_WM_STATE_SKIP_TASKBAR"));

    // The toolkit's part, done from the test's connection while neither the
    // toolkit nor the backend reads an event.
    Atom above = XInternAtom(probe_, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(probe_, window, XInternAtom(probe_, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&above), 1);
    XMapWindow(probe_, window);
    XSync(probe_, False);
    ASSERT_TRUE(WaitFor([&] { return IsShown(window); }, Events::Hold));
    ASSERT_FALSE(HasState(window, "_NET_WM_STATE_SKIP_TASKBAR"));

    EXPECT_TRUE(WaitFor([&] { return HasState(window, "_NET_WM_STATE_SKIP_TASKBAR"); }))
        << "state: " << WmState(window).size() << " atoms";
  }
}

// Run alone, as it ends the window manager (E2E_WM_PID) that the others need.
TEST_F(X11PlatformTest, AWindowManagerThatEndsIsNoticed) {
  const char* wmPid = std::getenv("E2E_WM_PID");
  ASSERT_TRUE(WithWindowManager() && wmPid) << "needs openbox and its process id";
  Receiver first("first");
  ASSERT_TRUE(first.WaitLine("focusin"));
  Receiver second("second");
  ASSERT_TRUE(second.WaitLine("focusin"));
  platform_->SetForegroundWindow(first.window());  // through the window manager
  ASSERT_TRUE(first.WaitLine("focusin"));

  ASSERT_EQ(kill(std::atoi(wmPid), SIGTERM), 0);
  ASSERT_TRUE(WaitFor([&] {
    return XGetSelectionOwner(probe_, XInternAtom(probe_, "WM_S0", False)) == None;
  })) << "the window manager did not end";
  // The backend must not keep sending requests to a manager that is gone.
  EXPECT_TRUE(WaitFor([&] {
    platform_->SetForegroundWindow(second.window());
    XSync(probe_, False);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(probe_, &focus, &revert);
    return focus == second.window();
  }));
}

TEST_F(X11PlatformTest, OneBackendAtATime) {
  std::string error;
  EXPECT_THROW(CreateX11Platform(&error), std::logic_error);
  // The one there still swallows its errors: a request on a window that
  // does not exist ends nothing.
  platform_->SetForegroundWindow(0x7fffff);
  platform_->SetSkipTaskbar(0x7fffff);  // with a round trip, so the errors have come
}

// The trap swallows its own connection's errors only, and puts back the
// handler it replaced.
TEST(X11ErrorTrap, SwallowsItsOwnAndPutsBackTheHandlerBefore) {
  static int othersErrors = 0;
  const XErrorHandler before =
      XSetErrorHandler([](Display*, XErrorEvent*) { return ++othersErrors, 0; });
  Display* own = XOpenDisplay(nullptr);
  Display* other = XOpenDisplay(nullptr);
  ASSERT_TRUE(own && other);
  {
    X11ErrorTrap trap(own);
    EXPECT_THROW(X11ErrorTrap second(other), std::logic_error);
    XWindowAttributes attributes;
    EXPECT_FALSE(XGetWindowAttributes(own, 0x7fffff, &attributes));
    EXPECT_EQ(othersErrors, 0);
    EXPECT_FALSE(XGetWindowAttributes(other, 0x7fffff, &attributes));
    EXPECT_EQ(othersErrors, 1);
  }
  XWindowAttributes attributes;
  EXPECT_FALSE(XGetWindowAttributes(own, 0x7fffff, &attributes));
  EXPECT_EQ(othersErrors, 2);
  XSetErrorHandler(before);
  XCloseDisplay(other);
  XCloseDisplay(own);
}

// On sway's Xwayland (xwayland_foreground.sh): with a native Wayland window
// focused the X server names no active window, and the foreground is
// elsewhere, not the X window the user left; a hand-back to it activates
// nothing. Skipped elsewhere.
TEST(XwaylandForeground, ANativeWindowIsElsewhereAndNoXWindowIsActivatedForIt) {
  const char* xReceiver = std::getenv("E2E_X_RECEIVER");
  if (!xReceiver) GTEST_SKIP() << "runs on Xwayland under sway";
  std::string error;
  auto platform = CreateX11Platform(&error);
  ASSERT_TRUE(platform) << error;
  const WindowHandle x = std::stoull(xReceiver, nullptr, 0);
  ASSERT_TRUE(WaitFor([&] { return platform->GetForegroundWindow() == x; }));
  ASSERT_EQ(std::system(std::getenv("E2E_FOCUS_NATIVE")), 0);
  ASSERT_TRUE(WaitFor([&] { return platform->GetForegroundWindow() == kForegroundElsewhere; }));
  EXPECT_EQ(platform->Injection().reach, InjectionReach::X11ProgramsOnly);
  platform->SetForegroundWindow(kForegroundElsewhere);
  // The X window is named again only once the user goes back to it.
  EXPECT_EQ(platform->GetForegroundWindow(), kForegroundElsewhere);
  ASSERT_EQ(std::system(std::getenv("E2E_FOCUS_X")), 0);
  EXPECT_TRUE(WaitFor([&] { return platform->GetForegroundWindow() == x; }));
}

// Run on a server started without the XTEST extension.
TEST(X11PlatformWithoutXTest, SaysKeysCannotBeSent) {
  std::string error;
  auto platform = CreateX11Platform(&error);
  ASSERT_TRUE(platform) << error;
  EXPECT_EQ(InjectionProblemText(platform->Injection()),
            "Serwer X nie ma rozszerzenia XTEST, wiec program nie moze wysylac klawiszy strzalek.");
  EXPECT_FALSE(platform->InjectKey(VirtualKey::Left));  // does nothing, and does not fail
  EXPECT_EQ(InjectionNoticeText(platform->Injection()), "");
}

TEST(X11PlatformCreate, NamesTheDisplayItCouldNotOpen) {
  const std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  struct Case {
    const char* display;
    std::string error;
  } cases[] = {
      {nullptr, "cannot open X11 display: DISPLAY is not set"},
      {"", "cannot open X11 display: DISPLAY is not set"},
      {":4242", "cannot open X11 display \":4242\" (DISPLAY)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display ? c.display : "unset");
    if (c.display)
      setenv("DISPLAY", c.display, 1);
    else
      unsetenv("DISPLAY");
    std::string error;
    EXPECT_EQ(CreateX11Platform(&error), nullptr);
    EXPECT_EQ(error, c.error);
  }
  setenv("DISPLAY", saved.c_str(), 1);
}

TEST(PosixOs, ExecutablePathIsThisTestBinary) {
  std::string error;
  auto os = CreatePosixOs(&error);
  ASSERT_TRUE(os) << error;
  const std::string path = os->ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "x11_platform_tests");
  EXPECT_EQ(access(path.c_str(), X_OK), 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The real xcb platform on the test's Xvfb, whatever the environment says.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
