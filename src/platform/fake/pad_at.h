#pragma once
// A pad position that only remembers where it was put, for the settings'
// tests and benchmarks.

#include "core/settings.h"

struct PadAt : PadPosition {
  int left = 0, top = 0;
  int Left() const override { return left; }
  int Top() const override { return top; }
  void SetLeft(int value) override { left = value; }
  void SetTop(int value) override { top = value; }
};
