/*
 * Reports a fatal runtime error through the installed reporter, or stderr without one, then ends
 * the process.
 */
#include "exam/runtime_fatal.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace exam {
namespace {
std::atomic<FatalReporter> installedReporter{nullptr};
}

void setFatalReporter(FatalReporter reporter) { installedReporter.store(reporter); }

void runtimeFatal(const std::string& detail) {
  const std::string text = "运行时出错!\n" + detail;
  if (FatalReporter reporter = installedReporter.load()) {
    reporter(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  // _exit does not flush stdio buffers, so all output streams are flushed first.
  std::fflush(nullptr);
  _exit(-1);
}

}  // namespace exam
