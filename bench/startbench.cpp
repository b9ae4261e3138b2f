// Starts two programs (the pad and a baseline) in turn and times each from
// fork to its first top-level window mapped; then runs both side by side
// and reads from /proc their memory after start and what they use while
// idle (CPU time, context switches).
//
//   startbench RUNS IDLE_SECONDS PROGRAM BASELINE
//
// The window counted is the first one mapped whose _NET_WM_PID is the
// started process, so the window manager's frames and hidden helper
// windows do not count. Exits 1 when a program cannot be started or shows
// no window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stats.h"

namespace {

Display* display;
Atom netWmPid;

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

// Forks and runs PATH; returns its pid and, in *mappedMs, the time from the
// fork to its window mapped (negative when none came within 20 s).
pid_t StartAndWaitMapped(const std::string& path, double* mappedMs) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);  // forget the events of earlier runs
  const double started = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  *mappedMs = -1;
  if (pid < 0) return pid;
  while (NowMs() - started < 20000) {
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
      if (Viewable(w) && WindowPid(w) == pid) {
        *mappedMs = NowMs() - started;
        break;
      }
    } else if (event.type == MapNotify && WindowPid(event.xmap.window) == pid) {
      *mappedMs = NowMs() - started;
      break;
    }
  }
  XSelectInput(display, root, NoEventMask);
  return pid;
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
  double cpuMs = 0;        // utime + stime of the process, clock ticks
  double runNs = 0;        // time on the CPU of all threads, from schedstat
  long mainVoluntary = 0;  // context switches of the main thread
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
  XSetErrorHandler(IgnoreError);
  netWmPid = XInternAtom(display, "_NET_WM_PID", False);

  // Start-up, alternating so that a slow moment of the machine hits both;
  // the first round only warms the file cache.
  std::vector<double> startup[2];
  for (int run = 0; run <= runs; ++run) {
    for (int which = 0; which < 2; ++which) {
      double mapped;
      const pid_t pid = StartAndWaitMapped(paths[which], &mapped);
      if (pid < 0 || mapped < 0) {
        std::fprintf(stderr, "startbench: the %s showed no window\n", names[which]);
        if (pid > 0) Stop(pid);
        return 1;
      }
      // Let it finish starting before it is ended, as a user would.
      SleepMs(300);
      Stop(pid);
      if (run > 0) startup[which].push_back(mapped);
    }
  }
  std::printf("start-up, fork to window mapped, %d runs each:\n", runs);
  const Summary program = Summarize(startup[0]), baseline = Summarize(startup[1]);
  PrintSummary("  program", program);
  PrintSummary("  baseline", baseline);
  std::printf("  difference of the medians: %+.3f ms, of the minimums: %+.3f ms\n",
              program.median - baseline.median, program.min - baseline.min);

  // Both side by side: memory after start, then what an idle stretch costs.
  pid_t pids[2];
  for (int which = 0; which < 2; ++which) {
    double mapped;
    pids[which] = StartAndWaitMapped(paths[which], &mapped);
    if (pids[which] < 0 || mapped < 0) {
      std::fprintf(stderr, "startbench: the %s showed no window\n", names[which]);
      for (int i = 0; i <= which; ++i)
        if (pids[i] > 0) Stop(pids[i]);
      return 1;
    }
  }
  SleepMs(2000);
  Sample before[2], after[2];
  for (int which = 0; which < 2; ++which) before[which] = Read(pids[which]);
  SleepMs(idleSeconds * 1e3);
  for (int which = 0; which < 2; ++which) after[which] = Read(pids[which]);
  for (pid_t pid : pids) Stop(pid);

  std::printf("memory 2 s after start (kB):\n");
  for (int which = 0; which < 2; ++which)
    std::printf("  %-9s VmRSS %6ld  VmHWM %6ld  threads %d\n", names[which], before[which].rssKb,
                before[which].hwmKb, before[which].threads);
  std::printf("  difference VmRSS %+ld kB (%+.2f MB), VmHWM %+ld kB\n",
              before[0].rssKb - before[1].rssKb, (before[0].rssKb - before[1].rssKb) / 1024.0,
              before[0].hwmKb - before[1].hwmKb);
  std::printf("idle for %.0f s, pointer away from both windows:\n", idleSeconds);
  double cpu[2], run[2];
  long voluntary[2];
  for (int which = 0; which < 2; ++which) {
    cpu[which] = after[which].cpuMs - before[which].cpuMs;
    run[which] = (after[which].runNs - before[which].runNs) / 1e6;
    voluntary[which] = after[which].allVoluntary - before[which].allVoluntary;
    std::printf(
        "  %-9s CPU utime+stime %.0f ms, on CPU (schedstat) %.3f ms, voluntary context switches "
        "%ld (main thread %ld), involuntary %ld\n",
        names[which], cpu[which], run[which], voluntary[which],
        after[which].mainVoluntary - before[which].mainVoluntary,
        after[which].allInvoluntary - before[which].allInvoluntary);
  }
  std::printf(
      "  difference CPU %+.0f ms (schedstat %+.3f ms), voluntary context switches %+ld; "
      "a 500 ms timer alone wakes %.0f times\n",
      cpu[0] - cpu[1], run[0] - run[1], voluntary[0] - voluntary[1], idleSeconds * 2);
  return 0;
}
