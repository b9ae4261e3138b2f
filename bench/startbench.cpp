// Starts two programs (the pad and a baseline) in turn and times each from
// fork to its first top-level window mapped and to the first pixels drawn
// into it (seen through the DAMAGE extension); then runs both side by side
// and reads from /proc their memory after start and what they use while
// idle (CPU time, context switches), before and after a use (the pointer
// over the window, a click, the pointer away again).
//
//   startbench RUNS IDLE_SECONDS PROGRAM BASELINE
//
// The window counted is the first one mapped whose _NET_WM_PID is the
// started process, so the window manager's frames and hidden helper
// windows do not count. Exits 1 when a program cannot be started or shows
// no window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stats.h"

namespace {

Display* display;
Atom netWmPid;
int damageEvent;

int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

long WindowPid(Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data && count == 1 && format == 32)
    pid = *reinterpret_cast<long*>(data);
  if (data) XFree(data);
  return pid;
}

bool Viewable(Window w) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
}

struct Shown {
  Window window = None;
  double mappedMs = -1;   // fork to the window mapped
  double paintedMs = -1;  // fork to the first pixels drawn into it
};

// Forks and runs PATH; returns its pid and, in *shown, its window and the
// times from the fork (negative when they did not come within 20 s).
pid_t StartAndWaitShown(const std::string& path, Shown* shown) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);  // forget the events of earlier runs
  const double started = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  *shown = Shown{};
  if (pid < 0) return pid;
  // Every new top-level is watched for damage from its creation on, before
  // its owner can draw; which one is the program's shows once it is named.
  std::map<Window, Damage> damages;
  std::map<Window, double> firstDamage;
  while (NowMs() - started < 20000 && (shown->mappedMs < 0 || shown->paintedMs < 0)) {
    if (!XPending(display)) {
      SleepMs(0.05);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      // Watch the new top-level for its own MapNotify (a window manager maps
      // it inside a frame, whose events the root does not see); it may be
      // mapped already if this client fell behind.
      const Window w = event.xcreatewindow.window;
      XSelectInput(display, w, StructureNotifyMask);
      damages[w] = XDamageCreate(display, w, XDamageReportNonEmpty);
      if (shown->mappedMs < 0 && Viewable(w) && WindowPid(w) == pid) {
        shown->window = w;
        shown->mappedMs = NowMs() - started;
      }
    } else if (event.type == MapNotify && shown->mappedMs < 0 &&
               WindowPid(event.xmap.window) == pid) {
      shown->window = event.xmap.window;
      shown->mappedMs = NowMs() - started;
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
      firstDamage.emplace(damage->drawable, NowMs() - started);
      XDamageSubtract(display, damage->damage, None, None);
    }
    if (shown->window != None && shown->paintedMs < 0 && firstDamage.count(shown->window))
      shown->paintedMs = firstDamage[shown->window];
  }
  for (const auto& [w, damage] : damages) XDamageDestroy(display, damage);
  XSelectInput(display, root, NoEventMask);
  XSync(display, True);
  return pid;
}

// The pointer over the window (its left quarter: the pad's left arrow), a
// click there, and the pointer back to where it rests.
void UseWindow(Window w, int restX, int restY) {
  XWindowAttributes attributes;
  Window child;
  int x = 0, y = 0;
  if (!XGetWindowAttributes(display, w, &attributes) ||
      !XTranslateCoordinates(display, w, DefaultRootWindow(display), attributes.width / 4,
                             attributes.height / 2, &x, &y, &child))
    return;
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XSync(display, False);
  SleepMs(300);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  SleepMs(50);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  SleepMs(300);
  XTestFakeMotionEvent(display, -1, restX, restY, CurrentTime);
  XSync(display, False);
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A "Name:   value" field of /proc/.../status, in its own unit.
long StatusField(const std::string& status, const std::string& name) {
  const size_t at = status.find("\n" + name + ":");
  return at == std::string::npos ? -1 : std::atol(status.c_str() + at + name.size() + 2);
}

struct Sample {
  long rssKb = 0, hwmKb = 0;
  long pssKb = 0, privateDirtyKb = 0;  // from smaps_rollup
  double cpuMs = 0;                    // utime + stime of the process, clock ticks
  double runNs = 0;                    // time on the CPU of all threads, from schedstat
  long mainVoluntary = 0;              // context switches of the main thread
  long allVoluntary = 0, allInvoluntary = 0;
  int threads = 0;
};

Sample Read(pid_t pid) {
  Sample s;
  const std::string dir = "/proc/" + std::to_string(pid);
  const std::string status = ReadFile(dir + "/status");
  s.rssKb = StatusField(status, "VmRSS");
  s.hwmKb = StatusField(status, "VmHWM");
  s.mainVoluntary = StatusField(status, "voluntary_ctxt_switches");
  const std::string rollup = "\n" + ReadFile(dir + "/smaps_rollup");
  s.pssKb = StatusField(rollup, "Pss");
  s.privateDirtyKb = StatusField(rollup, "Private_Dirty");
  // Fields 14 and 15 of stat, counted after the command's closing parenthesis.
  const std::string stat = ReadFile(dir + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  unsigned long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoul(field);
    if (i == 15) stime = std::stoul(field);
  }
  s.cpuMs = (utime + stime) * 1e3 / sysconf(_SC_CLK_TCK);
  if (DIR* tasks = opendir((dir + "/task").c_str())) {
    while (dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] == '.') continue;
      const std::string task = dir + "/task/" + entry->d_name;
      const std::string taskStatus = ReadFile(task + "/status");
      s.allVoluntary += StatusField(taskStatus, "voluntary_ctxt_switches");
      s.allInvoluntary += StatusField(taskStatus, "nonvoluntary_ctxt_switches");
      s.runNs += std::atof(ReadFile(task + "/schedstat").c_str());
      ++s.threads;
    }
    closedir(tasks);
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: startbench RUNS IDLE_SECONDS PROGRAM BASELINE\n");
    return 1;
  }
  const int runs = std::atoi(argv[1]);
  const double idleSeconds = std::atof(argv[2]);
  const std::string paths[2] = {argv[3], argv[4]};
  const char* names[2] = {"program", "baseline"};
  display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startbench: cannot open display\n");
    return 1;
  }
  int damageError, eventBase, errorBase, major, minor;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
      !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
    std::fprintf(stderr, "startbench: the X server lacks DAMAGE or XTEST\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  netWmPid = XInternAtom(display, "_NET_WM_PID", False);
  // Where the pointer rests, away from both windows.
  Window rootReturn, child;
  int restX = 0, restY = 0, x, y;
  unsigned int mask;
  XQueryPointer(display, DefaultRootWindow(display), &rootReturn, &child, &restX, &restY, &x, &y,
                &mask);

  // Start-up, alternating so that a slow moment of the machine hits both;
  // the first round only warms the file cache.
  std::vector<double> mapped[2], painted[2];
  for (int run = 0; run <= runs; ++run) {
    for (int which = 0; which < 2; ++which) {
      Shown shown;
      const pid_t pid = StartAndWaitShown(paths[which], &shown);
      if (pid < 0 || shown.mappedMs < 0) {
        std::fprintf(stderr, "startbench: the %s showed no window\n", names[which]);
        if (pid > 0) Stop(pid);
        return 1;
      }
      // Let it finish starting before it is ended, as a user would.
      SleepMs(300);
      Stop(pid);
      if (run > 0) {
        mapped[which].push_back(shown.mappedMs);
        if (shown.paintedMs >= 0) painted[which].push_back(shown.paintedMs);
      }
    }
  }
  std::printf("start-up, %d runs each:\n", runs);
  Summary summary[2][2];
  for (int which = 0; which < 2; ++which) {
    summary[which][0] = Summarize(mapped[which]);
    summary[which][1] = Summarize(painted[which]);
    PrintSummary((std::string("  ") + names[which] + ", fork to mapped").c_str(),
                 summary[which][0]);
    PrintSummary((std::string("  ") + names[which] + ", fork to first paint").c_str(),
                 summary[which][1]);
  }
  std::printf("  difference of the medians: mapped %+.3f ms, first paint %+.3f ms\n",
              summary[0][0].median - summary[1][0].median,
              summary[0][1].median - summary[1][1].median);

  // Both side by side: memory after start, then what an idle stretch costs,
  // before and after a use.
  pid_t pids[2];
  Window windows[2];
  for (int which = 0; which < 2; ++which) {
    Shown shown;
    pids[which] = StartAndWaitShown(paths[which], &shown);
    windows[which] = shown.window;
    if (pids[which] < 0 || shown.mappedMs < 0) {
      std::fprintf(stderr, "startbench: the %s showed no window\n", names[which]);
      for (int i = 0; i <= which; ++i)
        if (pids[i] > 0) Stop(pids[i]);
      return 1;
    }
  }
  SleepMs(2000);
  Sample start[2], idle[2], used[2], after[2];
  for (int which = 0; which < 2; ++which) start[which] = Read(pids[which]);
  SleepMs(idleSeconds * 1e3);
  for (int which = 0; which < 2; ++which) idle[which] = Read(pids[which]);
  for (int which = 0; which < 2; ++which) UseWindow(windows[which], restX, restY);
  // Past the 500 ms in which the pad takes its highlight away.
  SleepMs(1500);
  for (int which = 0; which < 2; ++which) used[which] = Read(pids[which]);
  SleepMs(idleSeconds * 1e3);
  for (int which = 0; which < 2; ++which) after[which] = Read(pids[which]);
  for (pid_t pid : pids) Stop(pid);

  std::printf("memory 2 s after start (kB):\n");
  for (int which = 0; which < 2; ++which)
    std::printf("  %-9s VmRSS %6ld  PSS %6ld  Private_Dirty %6ld  VmHWM %6ld  threads %d\n",
                names[which], start[which].rssKb, start[which].pssKb, start[which].privateDirtyKb,
                start[which].hwmKb, start[which].threads);
  std::printf("  difference VmRSS %+ld kB (%+.2f MB), PSS %+ld kB, Private_Dirty %+ld kB\n",
              start[0].rssKb - start[1].rssKb, (start[0].rssKb - start[1].rssKb) / 1024.0,
              start[0].pssKb - start[1].pssKb, start[0].privateDirtyKb - start[1].privateDirtyKb);
  auto stretch = [&](const char* title, const Sample* from, const Sample* to) {
    std::printf("%s, %.0f s, pointer away from both windows:\n", title, idleSeconds);
    for (int which = 0; which < 2; ++which)
      std::printf(
          "  %-9s context switches %ld (voluntary %ld, main thread %ld; involuntary %ld), "
          "CPU utime+stime %.0f ms, on CPU (schedstat) %.3f ms\n",
          names[which],
          to[which].allVoluntary - from[which].allVoluntary + to[which].allInvoluntary -
              from[which].allInvoluntary,
          to[which].allVoluntary - from[which].allVoluntary,
          to[which].mainVoluntary - from[which].mainVoluntary,
          to[which].allInvoluntary - from[which].allInvoluntary,
          to[which].cpuMs - from[which].cpuMs, (to[which].runNs - from[which].runNs) / 1e6);
  };
  stretch("idle after start", start, idle);
  stretch("idle after use (pointer over the window, a click, pointer away)", used, after);
  std::printf("  (a 500 ms timer alone wakes %.0f times)\n", idleSeconds * 2);
  return 0;
}
