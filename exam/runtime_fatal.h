#pragma once
#include <string>

namespace exam {

// The runtime's fatal error: an index out of bounds, an access through an empty control
// handle, an event from a control of the wrong kind. It shows a message box whose text begins
// "运行时出错!" and ends the process at once with exit code -1, without the exit routine.
//
// The window installs how the box is shown once at start-up (like std::set_terminate); until
// then, and in programs without a window, the text goes to stderr.
using FatalReporter = void (*)(const std::string& text);
void setFatalReporter(FatalReporter reporter);

[[noreturn]] void runtimeFatal(const std::string& detail);

}  // namespace exam
