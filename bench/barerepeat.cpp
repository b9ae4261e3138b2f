// A bare X client that stands in for the pad's repeat: it sleeps to the
// same schedule (D + kR from a start, each wake-up an absolute
// clock_nanosleep on CLOCK_MONOTONIC) and at each due time sends one Left
// stroke through XTEST with a round trip, as the program's key path does.
// keybench times the keys it receives exactly as it times the program's, so
// the two errors side by side tell this machine's wake-up latency from the
// program's own.
//
//   barerepeat START_MS HOLD_MS D R
//
// START_MS is a CLOCK_MONOTONIC time in ms (keybench's "press"); the keys
// fall due at START_MS + D + kR before START_MS + HOLD_MS. Prints the
// lateness of its own wake-ups. Exits 1 when it cannot run.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "stats.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: barerepeat START_MS HOLD_MS D R\n");
    return 1;
  }
  const double start = std::atof(argv[1]), hold = std::atof(argv[2]);
  const double delay = std::atof(argv[3]), rate = std::atof(argv[4]);
  Display* display = XOpenDisplay(nullptr);
  int eventBase, errorBase, major, minor;
  if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) ||
      rate <= 0) {
    std::fprintf(stderr, "barerepeat: no display with XTEST, or no rate\n");
    return 1;
  }
  const KeyCode left = XKeysymToKeycode(display, XK_Left);
  std::vector<double> lateness;
  for (int k = 1; delay + k * rate < hold; ++k) {
    const double due = start + delay + k * rate;
    timespec at;
    at.tv_sec = static_cast<time_t>(due / 1e3);
    at.tv_nsec = static_cast<long>(std::fmod(due, 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
    lateness.push_back(NowMs() - due);
    XTestFakeKeyEvent(display, left, True, CurrentTime);
    XTestFakeKeyEvent(display, left, False, CurrentTime);
    XSync(display, False);
  }
  PrintSummary("  bare client's wake-up - due time", Summarize(lateness));
  std::fflush(stdout);
  XCloseDisplay(display);
  return 0;
}
