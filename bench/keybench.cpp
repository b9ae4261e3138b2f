// The bench's stand-in for the user's window: it maps a window, takes the
// keyboard focus, then, on commands read from stdin, drives the pointer with
// XTest and times the arrow keys that come back to its own window.
//
//   clicks N X Y GAP PAUSE   N clicks at screen point X Y, GAP ms between press
//                            and release, PAUSE ms after each key; the time
//                            from the injected release to the KeyPress
//   hold MS X Y D R          one press held MS ms; each key against its due
//                            time D + kR after the press
//   bare MS D R              the same schedule kept by barerepeat, a bare X
//                            client, for MS ms, timed the same way
//
// Output: "window 0x..." and "focusin" first, then the figures of each
// command and a line "done <command>". Exits 1 when the bench cannot run.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stats.h"

namespace {

Display* display;
Window window;
int focusLosses = 0;

int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

struct Key {
  double at;  // CLOCK_MONOTONIC ms when it was read
  std::string name;
};

// Handles every event already received; returns the first KeyPress, if any,
// stamped when it was read. Focus changes are noted, not acted on.
bool ReadQueued(Key* key) {
  while (XEventsQueued(display, QueuedAfterReading) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == KeyPress) {
      key->at = NowMs();
      const char* name = XKeysymToString(XLookupKeysym(&event.xkey, 0));
      key->name = name ? name : "?";
      return true;
    }
    if (event.type == FocusOut && event.xfocus.mode == NotifyNormal &&
        event.xfocus.detail != NotifyPointer && event.xfocus.detail != NotifyInferior)
      ++focusLosses;
  }
  return false;
}

// The next KeyPress before the deadline (a CLOCK_MONOTONIC ms value).
bool WaitKey(double deadline, Key* key) {
  for (;;) {
    if (ReadQueued(key)) return true;
    double left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    timespec ts = {static_cast<time_t>(left / 1e3), static_cast<long>(std::fmod(left, 1e3) * 1e6)};
    ppoll(&fd, 1, &ts, nullptr);
  }
}

std::vector<Key> KeysUntil(double deadline) {
  std::vector<Key> keys;
  Key key;
  while (WaitKey(deadline, &key)) keys.push_back(key);
  return keys;
}

void MovePointer(int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XSync(display, False);
  // Let the pad see the pointer arrive (hover, enter) before timing starts.
  KeysUntil(NowMs() + 300);
}

bool Clicks(int count, int x, int y, double gap, double pause) {
  MovePointer(x, y);
  std::vector<double> latencies;
  int missing = 0, extra = 0, wrong = 0;
  for (int i = 0; i < count; ++i) {
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    SleepMs(gap);
    const double released = NowMs();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    Key key;
    if (!WaitKey(released + 1000, &key)) {
      ++missing;
      continue;
    }
    if (key.name != "Left") ++wrong;
    latencies.push_back(key.at - released);
    // Anything in the pause after the key is a key too many.
    extra += static_cast<int>(KeysUntil(NowMs() + pause).size());
  }
  std::printf("clicks on the left arrow: %d, press-to-release %.0f ms, pause %.0f ms\n", count, gap,
              pause);
  PrintSummary("  release to KeyPress", Summarize(latencies));
  std::printf("  keys missing %d, extra %d, not Left %d\n", missing, extra, wrong);
  return !latencies.empty();
}

// The repeat's figures of one hold: the keys received while it lasted
// (during) against their due times D + kR after pressed, and those after
// released (the release key; none for the bare client). Returns the p95 of
// |key - due time|.
double Report(const std::vector<Key>& during, const std::vector<Key>& after, double pressed,
              double released, double delay, double rate, bool releaseKey) {
  // Due times D + kR that fall before the release.
  const int due = rate > 0 && released - pressed > delay + rate
                      ? static_cast<int>(std::ceil((released - pressed - delay) / rate)) - 1
                      : 0;
  std::vector<double> errors;
  int missing = 0, extra = 0;
  if (static_cast<int>(during.size()) == due) {
    for (int k = 1; k <= due; ++k)
      errors.push_back(during[k - 1].at - pressed - (delay + k * rate));
  } else {
    // Counts differ: each key goes to its nearest due time, so a lost or
    // doubled key does not shift the others.
    std::map<int, int> hits;
    for (const Key& key : during) {
      const double t = key.at - pressed - delay;
      const int k = static_cast<int>(std::lround(t / rate));
      if (k < 1 || k > due) {
        ++extra;
        continue;
      }
      if (hits[k]++ > 0) {
        ++extra;
        continue;
      }
      errors.push_back(t - k * rate);
    }
    missing = due - static_cast<int>(hits.size());
  }
  std::vector<double> absErrors;
  for (double e : errors) absErrors.push_back(std::fabs(e));
  int wrong = 0;
  for (const Key& key : during) wrong += key.name != "Left";
  for (const Key& key : after) wrong += key.name != "Left";

  std::printf("  repeat keys: expected %d, received %zu\n", due, during.size());
  PrintSummary("  |key - due time|", Summarize(absErrors));
  PrintSummary("  key - due time (signed)", Summarize(errors));
  // Spread about the common offset: what is left once the schedule's start
  // (the press's own handling, the first tick) is taken out.
  const double offset = Summarize(errors).median;
  std::vector<double> spread;
  for (double e : errors) spread.push_back(std::fabs(e - offset));
  PrintSummary("  |key - due time - median|", Summarize(spread));
  // The rhythm alone, whatever the offset of the first repeat.
  std::vector<double> steps;
  for (size_t i = 1; i < during.size(); ++i)
    steps.push_back(during[i].at - during[i - 1].at - rate);
  PrintSummary("  gap between keys - R", Summarize(steps));
  std::printf(
      "  repeat error: |key - due| p95 %.3f ms; constant offset (median of key - due) %+.3f ms, "
      "and apart from it p95 %.3f ms\n",
      Summarize(absErrors).p95, offset, Summarize(spread).p95);
  if (!during.empty())
    std::printf("  first repeat %.3f ms after its due time\n",
                during.front().at - pressed - delay - rate);
  if (releaseKey) {
    if (!after.empty())
      std::printf("  release key %.3f ms after the release\n", after.front().at - released);
    std::printf("  keys missing %d, extra %d (release keys: %zu, expected 1), not Left %d\n",
                missing + (after.empty() ? 1 : 0),
                extra + (after.size() > 1 ? int(after.size()) - 1 : 0), after.size(), wrong);
  } else {
    std::printf("  keys missing %d, extra %d, not Left %d\n", missing,
                extra + static_cast<int>(after.size()), wrong);
  }
  return Summarize(absErrors).p95;
}

// The p95 of the last hold on the pad, shown again beside the bare client's.
double lastHoldP95 = -1;

bool Hold(double holdMs, int x, int y, double delay, double rate) {
  MovePointer(x, y);
  const double pressed = NowMs();
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XFlush(display);
  std::vector<Key> during = KeysUntil(pressed + holdMs);
  const double released = NowMs();
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
  std::vector<Key> after = KeysUntil(released + 500);
  std::printf("hold of %.0f ms on the left arrow, D %.0f ms, R %.0f ms (release at %.3f ms)\n",
              holdMs, delay, rate, released - pressed);
  lastHoldP95 = Report(during, after, pressed, released, delay, rate, true);
  return !during.empty() || !after.empty();
}

// The same schedule kept by barerepeat, a bare X client, instead of the pad.
bool Bare(const std::string& barerepeat, double holdMs, double delay, double rate) {
  const double start = NowMs();
  char args[4][32];
  std::snprintf(args[0], sizeof args[0], "%.6f", start);
  std::snprintf(args[1], sizeof args[1], "%.0f", holdMs);
  std::snprintf(args[2], sizeof args[2], "%.0f", delay);
  std::snprintf(args[3], sizeof args[3], "%.0f", rate);
  std::printf("bare X client keeping the same schedule for %.0f ms, D %.0f ms, R %.0f ms\n", holdMs,
              delay, rate);
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    execl(barerepeat.c_str(), barerepeat.c_str(), args[0], args[1], args[2], args[3],
          static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return false;
  std::vector<Key> during = KeysUntil(start + holdMs);
  std::vector<Key> after = KeysUntil(NowMs() + 300);
  int status = 0;
  waitpid(pid, &status, 0);
  const double p95 = Report(during, after, start, start + holdMs, delay, rate, false);
  if (lastHoldP95 >= 0)
    std::printf(
        "  side by side: |key - due| p95 %.3f ms from the pad, %.3f ms from a bare X client\n",
        lastHoldP95, p95);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !during.empty();
}

}  // namespace

int main(int, char** argv) {
  // barerepeat lies beside this program.
  std::string barerepeat = argv[0];
  barerepeat = barerepeat.substr(0, barerepeat.rfind('/') + 1) + "barerepeat";
  display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "keybench: cannot open display\n");
    return 1;
  }
  int eventBase, errorBase, major, minor;
  if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
    std::fprintf(stderr, "keybench: the X server has no XTEST\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  const int screen = DefaultScreen(display);
  window = XCreateSimpleWindow(display, RootWindow(display, screen), 50, 50, 300, 200, 1,
                               BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "keybench");
  XWMHints hints = {};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(display, window, &hints);
  XSelectInput(display, window,
               KeyPressMask | FocusChangeMask | StructureNotifyMask | ExposureMask);
  XMapRaised(display, window);
  std::printf("window 0x%lx\n", static_cast<unsigned long>(window));
  std::fflush(stdout);

  // Take the focus ourselves (with or without a window manager) once the
  // window is viewable, and wait until it is ours.
  for (bool focused = false; !focused;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose || event.type == MapNotify)
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
    if (event.type == FocusIn && event.xfocus.mode == NotifyNormal &&
        event.xfocus.detail != NotifyPointer && event.xfocus.detail != NotifyInferior)
      focused = true;
  }
  std::printf("focusin\n");
  std::fflush(stdout);

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    bool ran = false;
    if (command == "clicks") {
      int count, x, y;
      double gap, pause;
      if (in >> count >> x >> y >> gap >> pause) ran = Clicks(count, x, y, gap, pause);
    } else if (command == "hold") {
      double holdMs, delay, rate;
      int x, y;
      if (in >> holdMs >> x >> y >> delay >> rate) ran = Hold(holdMs, x, y, delay, rate);
    } else if (command == "bare") {
      double holdMs, delay, rate;
      if (in >> holdMs >> delay >> rate) ran = Bare(barerepeat, holdMs, delay, rate);
    }
    if (focusLosses) std::printf("  the window lost the keyboard focus %d times\n", focusLosses);
    std::printf(ran ? "done %s\n" : "failed %s\n", command.c_str());
    std::fflush(stdout);
    if (!ran) return 1;
  }
  return 0;
}
