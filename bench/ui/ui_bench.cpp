#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "child_window.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (const int child = uibench::runChildIfAsked(argc, argv); child >= 0) return child;
  benchmark::Initialize(&argc, argv);
  // On the stack, so that it goes before the objects Qt keeps in statics.
  QApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
