// Small helpers shared by the benchmark clients: a monotonic clock in
// milliseconds and order statistics of a sample.
#pragma once

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

inline double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline void SleepMs(double ms) {
  if (ms <= 0) return;
  timespec ts;
  ts.tv_sec = static_cast<time_t>(ms / 1e3);
  ts.tv_nsec = static_cast<long>((ms - ts.tv_sec * 1e3) * 1e6);
  while (nanosleep(&ts, &ts) != 0) {
  }
}

struct Summary {
  size_t count = 0;
  double min = 0, median = 0, p95 = 0, max = 0, mean = 0;
};

// Nearest-rank p95; the median of an even count is the mean of the middle two.
inline Summary Summarize(std::vector<double> values) {
  Summary s;
  s.count = values.size();
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  s.min = values.front();
  s.max = values.back();
  s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  s.p95 = values[static_cast<size_t>(std::ceil(0.95 * n)) - 1];
  double sum = 0;
  for (double v : values) sum += v;
  s.mean = sum / n;
  return s;
}

inline void PrintSummary(const char* label, const Summary& s, const char* unit = "ms") {
  std::printf("%-34s n=%zu  min %.3f  median %.3f  p95 %.3f  max %.3f  mean %.3f %s\n", label,
              s.count, s.min, s.median, s.p95, s.max, s.mean, unit);
}
